// The web page's data counter: the page has no thread to make the estimator's tables on, so it
// keeps the hall's tally alone and its estimate never comes (the form keeps no counter there).
#include "counter/DataCounter.h"

namespace pokorina::counter {

struct DataCounter::Tables {};

DataCounter::DataCounter(std::int32_t coins, EarlierHistory) : startCoins_(coins) {}

DataCounter::~DataCounter() = default;

void DataCounter::AddGame(const PlayedGame& game, std::int32_t) {
    tally_.Run.AddGame(game);
}

void DataCounter::AddNewMachine(std::int32_t) {}

bool DataCounter::Ready() {
    return false;
}

void DataCounter::WaitUntilReady() {}

} // namespace pokorina::counter
