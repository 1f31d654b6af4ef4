// The web page's data counter: the page has no thread to make the estimator's tables on, so
// each call of Ready (every tick asks until they are made) makes pieces of them for up to two
// milliseconds, a small part of a frame, and the game's ticks go on between. A piece is not
// begun when one like the last would end past that (the pieces of one kind take alike), so a
// tick's share runs over only by a piece that alone takes longer. The counter is made after
// the first frame, so that frame never waits for any of it.
#include "counter/DataCounter.h"

#include <chrono>

namespace pokorina::counter {

namespace {

constexpr std::chrono::microseconds MakingPerCall{2000};

} // namespace

struct DataCounter::Tables {
    analysis::EstimatorTablesInPieces Pieces;
    bool Made = false;
};

// The page does not read the earlier history in: its counter goes on from the page's start.
DataCounter::DataCounter(std::int32_t coins, EarlierHistory)
    : startCoins_(coins), tables_(std::make_unique<Tables>()) {}

DataCounter::~DataCounter() = default;

bool DataCounter::Ready() {
    if (!tables_->Made) {
        const auto start = std::chrono::steady_clock::now();
        auto pieceBegan = start;
        auto now = start;
        do {
            pieceBegan = now;
            tables_->Made = tables_->Pieces.MakeNextPiece();
            now = std::chrono::steady_clock::now();
        } while (!tables_->Made && (now - start) + (now - pieceBegan) <= MakingPerCall);
        if (!tables_->Made) {
            return false;
        }
        Adopt({}, {});
    }
    FoldWaiting(MostFoldsAtOnce);
    return waiting_.empty();
}

void DataCounter::WaitUntilReady() {
    if (!tables_->Made) {
        while (!tables_->Pieces.MakeNextPiece()) {
        }
        tables_->Made = true;
        Adopt({}, {});
    }
    FoldWaiting(waiting_.size());
}

analysis::EstimatorTables& DataCounter::MadeTables() {
    return tables_->Pieces.Tables();
}

} // namespace pokorina::counter
