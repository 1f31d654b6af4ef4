// The desktop's data counter: its tables made, and the earlier history read into them, on a
// thread of their own from the start.
#include "counter/DataCounter.h"

#include <chrono>
#include <cstddef>

namespace pokorina::counter {

namespace {

// the entries read between two looks at whether the counter is stopping: a few milliseconds
constexpr std::size_t EntriesPerPiece = 1024;

} // namespace

struct DataCounter::Tables {
    analysis::EstimatorTables Made;
    // what the earlier history held, until the counter takes it over
    MachineTally Machine;
    Folding Earlier;

    // the earlier history folded in, in the same memory however long it is; false when the
    // reading ended early
    bool ReadEarlier(const EarlierHistory& earlier, const std::atomic<bool>& stopping) {
        try {
            while (earlier(EntriesPerPiece, [this](const HistoryEntry& entry) {
                FoldEarlier(Made, Earlier, Machine, entry);
            })) {
                if (stopping) {
                    return false;
                }
            }
            return true;
        } catch (...) {
            return false;
        }
    }
};

DataCounter::DataCounter(std::int32_t coins, EarlierHistory earlier)
    : startCoins_(coins),
      making_(std::async(std::launch::async, [this, earlier = std::move(earlier)] {
          auto tables = std::make_unique<Tables>();
          if (earlier && !tables->ReadEarlier(earlier, stopping_) && !stopping_) {
              // Whatever ended the reading (a history that cannot be read, a game this machine
              // cannot show), the run is counted alone, on tables made anew.
              tables = std::make_unique<Tables>();
          }
          return tables;
      })) {}

DataCounter::~DataCounter() {
    stopping_ = true;
    if (making_.valid()) {
        making_.wait();
    }
}

bool DataCounter::Ready() {
    if (!tables_) {
        if (making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        tables_ = making_.get();
        Adopt(std::move(tables_->Machine), tables_->Earlier);
    }
    FoldWaiting(MostFoldsAtOnce);
    return waiting_.empty();
}

void DataCounter::WaitUntilReady() {
    if (!tables_) {
        tables_ = making_.get();
        Adopt(std::move(tables_->Machine), tables_->Earlier);
    }
    FoldWaiting(waiting_.size());
}

analysis::EstimatorTables& DataCounter::MadeTables() {
    return tables_->Made;
}

} // namespace pokorina::counter
