// The web page's data counter: the page has no thread to make the estimator's tables on or to
// read the earlier history on, so each call of Ready (every tick asks until both are done) does
// pieces of that work for up to two milliseconds, a small part of a frame, and the game's ticks
// go on between: first the tables, then the earlier history, some entries a piece. A piece is
// not begun when one like the last would end past that (the pieces of one kind take alike), so
// a tick's share runs over only by a piece that alone takes longer. The counter is made after
// the first frame, so that frame never waits for any of it.
#include "counter/DataCounter.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>

namespace pokorina::counter {

namespace {

constexpr std::chrono::microseconds WorkPerCall{2000};
// the entries of the earlier history read in one piece, each folded in as a game of the run:
// a fraction of a millisecond in the page
constexpr std::size_t EntriesPerPiece = 128;

} // namespace

struct DataCounter::Tables {
    std::unique_ptr<analysis::EstimatorTablesInPieces> Pieces =
        std::make_unique<analysis::EstimatorTablesInPieces>();
    bool Made = false;
    // the earlier history still to read, if any
    EarlierHistory Reading;
    // what the earlier history held, until the counter takes it over
    MachineTally Machine;
    Folding Earlier;
    bool Adopted = false;

    // does the next piece of the work: true once the tables are made and the earlier history
    // is in
    bool DoNextPiece() {
        if (!Made) {
            Made = Pieces->MakeNextPiece();
            return Made && !Reading;
        }
        try {
            if (Reading(EntriesPerPiece, [this](const HistoryEntry& entry) {
                    FoldEarlier(Pieces->Tables(), Earlier, Machine, entry);
                })) {
                return false;
            }
        } catch (...) {
            // Whatever ended the reading (a history that cannot be read, a game this machine
            // cannot show), the run is counted alone, on tables made anew if any of the
            // history was folded into them.
            if (Earlier.EventSeen) {
                Pieces = std::make_unique<analysis::EstimatorTablesInPieces>();
                Made = false;
                Machine = {};
                Earlier = {};
                Reading = {};
                return false;
            }
        }
        Reading = {};
        return true;
    }
};

DataCounter::DataCounter(std::int32_t coins, EarlierHistory earlier)
    : startCoins_(coins), tables_(std::make_unique<Tables>()) {
    tables_->Reading = std::move(earlier);
}

DataCounter::~DataCounter() = default;

bool DataCounter::Ready() {
    if (!tables_->Adopted) {
        const auto start = std::chrono::steady_clock::now();
        auto pieceBegan = start;
        auto now = start;
        do {
            pieceBegan = now;
            tables_->Adopted = tables_->DoNextPiece();
            now = std::chrono::steady_clock::now();
        } while (!tables_->Adopted && (now - start) + (now - pieceBegan) <= WorkPerCall);
        if (!tables_->Adopted) {
            return false;
        }
        Adopt(std::move(tables_->Machine), tables_->Earlier);
    }
    FoldWaiting(MostFoldsAtOnce);
    return waiting_.empty();
}

void DataCounter::WaitUntilReady() {
    if (!tables_->Adopted) {
        while (!tables_->DoNextPiece()) {
        }
        tables_->Adopted = true;
        Adopt(std::move(tables_->Machine), tables_->Earlier);
    }
    FoldWaiting(waiting_.size());
}

analysis::EstimatorTables& DataCounter::MadeTables() {
    return tables_->Pieces->Tables();
}

} // namespace pokorina::counter
