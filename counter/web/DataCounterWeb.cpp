// The web page's data counter: the page has no thread to make the estimator's tables on, so
// each call of Ready (every tick asks until they are made) makes pieces of them for about two
// milliseconds, a small part of a frame, and the game's ticks go on between. The counter is
// made after the first frame, so that frame never waits for any of it.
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

DataCounter::DataCounter() : tables_(std::make_unique<Tables>()) {}

DataCounter::~DataCounter() = default;

bool DataCounter::Ready() {
    if (!tables_->Made) {
        const auto start = std::chrono::steady_clock::now();
        do {
            tables_->Made = tables_->Pieces.MakeNextPiece();
        } while (!tables_->Made && std::chrono::steady_clock::now() - start < MakingPerCall);
        if (!tables_->Made) {
            return false;
        }
    }
    FoldWaiting();
    return true;
}

void DataCounter::WaitUntilReady() {
    while (!tables_->Pieces.MakeNextPiece()) {
    }
    tables_->Made = true;
    FoldWaiting();
}

analysis::EstimatorTables& DataCounter::MadeTables() {
    return tables_->Pieces.Tables();
}

} // namespace pokorina::counter
