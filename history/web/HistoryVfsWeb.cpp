// The page's history is a file in the page's memory, opened by a path the page itself chose and
// read without a shared log index (see HistoryWriterWeb.cpp): SQLite's own file layer serves.
#include "history/HistoryVfs.h"

namespace pokorina {

const char* HistoryVfsName() {
    return nullptr;
}

// the page keeps no log beside its file
bool LogOpenInThisProcess(const std::filesystem::path&) {
    return false;
}

} // namespace pokorina
