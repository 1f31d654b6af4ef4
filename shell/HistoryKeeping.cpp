// What the form hands the play history besides the games its ticks keep: the run's start, the
// menu items that change the credit at once, and a spin left unfinished at the end.
#include "shell/GameForm.h"

#include "game/KeyCommands.h"
#include "history/HistoryReader.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace pokorina {

void TForm1::OpenPlayHistory() {
    if (!options_.Player.History) {
        return;
    }
    HistoryTroubleReport report = options_.HistoryTrouble;
    if (!report) {
        report = [](const std::string& message) {
            std::fprintf(stderr, "pokorina: %s; the game plays on without it\n", message.c_str());
        };
    }
    history_ = std::make_unique<PlayHistory>(options_.HistoryFile, std::move(report),
                                             options_.HistoryCommitting, options_.HistoryOpens,
                                             options_.HistoryKeeps);
}

// What the data counter reads, on its own thread or a piece a tick: the entries the history held
// before this run (this run's own come to the counter as they happen), once the history's
// opening is over; nothing when the history is off or could not be opened, as the counter then
// counts the run alone.
counter::EarlierHistory TForm1::EarlierHistoryForCounter() const {
    if (!history_) {
        return {};
    }
    auto reading = std::make_shared<std::optional<HistoryEntriesInPieces>>();
    return [file = options_.HistoryFile, lastBefore = history_->LastEntryBeforeRun(),
            reading](std::size_t most, const counter::EarlierEntryVisitor& visit) {
        if (!*reading) {
            const std::optional<std::int64_t> last = lastBefore.get();
            if (!last) {
                return false;
            }
            reading->emplace(file, *last);
        }
        return (*reading)->ReadPiece(most, visit);
    };
}

void TForm1::ReplacePlayHistory(const std::filesystem::path& candidate) {
    PlayHistory::CheckHoldsHistory(candidate, options_.HistoryKeeps);
    history_.reset();
    std::error_code error;
    std::filesystem::rename(candidate, options_.HistoryFile, error);
    OpenPlayHistory();
    // long after the first frame, which an opening in the background waits for
    if (history_) {
        history_->StartOpening();
    }
    if (error) {
        throw HistoryError("the file cannot take the play history's place: " + error.message());
    }
    KeepEventInHistory(HistoryKind::RunStart);
}

// A run that ends while the reels run or pay out leaves a game nobody saw to its end, although
// its spin start has already moved the machine.
void TForm1::KeepUnfinishedSpinInHistory() {
    if (history_ && record_.GameState == gsPlay && record_.Phase != phIdle) {
        history_->AppendUnfinishedSpin(record_.Bet, record_.Coins);
    }
}

void TForm1::KeepEventInHistory(HistoryKind kind) {
    if (history_) {
        history_->AppendEvent(kind, record_.Coins);
    }
}

// The menu items that change what the player knows at once: the fresh credit and the
// password. A new machine is kept by its tick, the quit by the Esc step.
void TForm1::KeepMenuItemInHistory(std::int32_t item) {
    if (item == itemFreshCredit) {
        KeepEventInHistory(HistoryKind::FreshCredit);
    } else if (item == itemPassword) {
        KeepEventInHistory(HistoryKind::Password);
    }
}

} // namespace pokorina
