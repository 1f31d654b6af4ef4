// The web page keeps no play history: it has no SQLite and no folder beside a coin file. The
// writer stays off, quietly, and the game plays as with --no-history.
#include "history/PlayHistory.h"

#include <utility>

namespace pokorina {

struct PlayHistory::Writer {};

PlayHistory::PlayHistory(std::filesystem::path file, HistoryTroubleReport report,
                         HistoryCommits commits, HistoryOpening, HistoryOrigin origin)
    : file_(std::move(file)), report_(std::move(report)), commits_(commits), origin_(origin),
      givenUp_(true) {}

PlayHistory::~PlayHistory() = default;

void PlayHistory::StartOpening() {}

void PlayHistory::AppendGame(const PlayedGame&, std::int32_t) {}

void PlayHistory::AppendEvent(HistoryKind, std::int32_t) {}

void PlayHistory::AppendUnfinishedSpin(std::int32_t, std::int32_t) {}

} // namespace pokorina
