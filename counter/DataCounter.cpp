// The desktop's data counter: its tables made on a thread of their own from the start.
#include "counter/DataCounter.h"

#include <chrono>

namespace pokorina::counter {

struct DataCounter::Tables {
    analysis::EstimatorTables Made;
};

DataCounter::DataCounter()
    : making_(std::async(std::launch::async, [] { return std::make_unique<Tables>(); })) {}

DataCounter::~DataCounter() {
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
    }
    FoldWaiting();
    return true;
}

void DataCounter::WaitUntilReady() {
    if (!tables_) {
        tables_ = making_.get();
    }
    FoldWaiting();
}

analysis::EstimatorTables& DataCounter::MadeTables() {
    return tables_->Made;
}

} // namespace pokorina::counter
