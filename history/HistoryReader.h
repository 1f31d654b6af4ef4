// The reader of the play history, for the tools that study it and the data counter.
#pragma once

#include "history/HistoryEntry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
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

// The entries up to the one with id lastId, read a piece at a time where a reading must not hold
// one tick long (the web page, which has no thread to read on). Each piece is a read of its
// own, so that between pieces nothing of the file is held and a game writing it meanwhile never
// waits; as the entries are only ever added after the last one, the pieces together hand the
// same entries as one ForEachHistoryEntryUpTo.
class HistoryEntriesInPieces {
  public:
    HistoryEntriesInPieces(std::filesystem::path file, std::int64_t lastId);
    ~HistoryEntriesInPieces();
    HistoryEntriesInPieces(const HistoryEntriesInPieces&) = delete;
    HistoryEntriesInPieces& operator=(const HistoryEntriesInPieces&) = delete;

    // hands visit the next entries, at most `most` of them, in order; false once every entry
    // has been handed. Throws HistoryError as ReadHistory, and whatever visit throws; a piece
    // read after that begins again at the entry that failed.
    bool ReadPiece(std::size_t most, const EntryVisitor& visit);

  private:
    // the open file and its select, between pieces
    struct Reading;

    bool ReadPieceOpen(std::size_t most, const EntryVisitor& visit);

    std::filesystem::path file_;
    std::int64_t lastId_;
    std::int64_t nextId_ = std::numeric_limits<std::int64_t>::min();
    bool done_ = false;
    std::unique_ptr<Reading> reading_;
};

// The current session: the games and events since the last new machine (that entry first),
// or the whole history when it has no new machine. Runs that go on with the machine stored in
// the coin file belong to the same session. Throws HistoryError as ReadHistory.
HistorySession ReadCurrentSession(const std::filesystem::path& file);

} // namespace pokorina
