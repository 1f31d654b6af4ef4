// The reader of the play history, for the tools that study it.
#pragma once

#include "history/HistoryEntry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace pokorina {

// The entries of one machine as the player met it, in order.
struct HistorySession {
    // true when the session begins with a new machine (its first entry), whose Setting and
    // Mode the new-machine draw chose; false when the history begins with a machine stored
    // in the coin file by an earlier run
    bool StartsWithNewMachine = false;
    std::vector<HistoryEntry> Entries;
};

// Every entry of the history at file, in order, as far as it is written when the reading
// begins (a game may be writing it meanwhile). Throws HistoryError when the file is missing,
// not this game's history, or unreadable.
std::vector<HistoryEntry> ReadHistory(const std::filesystem::path& file);

// The entries of ReadHistory handed to visit one at a time as they are read, in order, so that
// a history of any length is read in the same memory. Throws HistoryError as ReadHistory, and
// whatever visit throws, which ends the reading.
using EntryVisitor = std::function<void(const HistoryEntry&)>;
void ForEachHistoryEntry(const std::filesystem::path& file, const EntryVisitor& visit);
// the same, for the entries up to the one with id lastId alone (e.g. those of the runs before
// the one writing the file now)
void ForEachHistoryEntryUpTo(const std::filesystem::path& file, std::int64_t lastId,
                             const EntryVisitor& visit);

// The current session: the games and events since the last new machine (that entry first),
// or the whole history when it has no new machine. Runs that go on with the machine stored in
// the coin file belong to the same session. Throws HistoryError as ReadHistory.
HistorySession ReadCurrentSession(const std::filesystem::path& file);

} // namespace pokorina
