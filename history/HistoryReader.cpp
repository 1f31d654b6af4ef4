#include "history/HistoryReader.h"

#include "history/HistorySchema.h"
#include "history/SqliteConnection.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace pokorina {

namespace {

constexpr const char* SelectFrom =
    "SELECT id, time_ms, kind, coins, bet, stop1, stop2, stop3, win, reach, nudge2, nudge3, "
    "crawl FROM entries WHERE id >= ?1 AND id <= ?2 ORDER BY id";

constexpr std::int64_t LargestCredit = 2147483647;

// The row being read, whose every value is checked: a history is outside input, and values
// outside the table's checks can only have been put there around them.
class EntryRow {
  public:
    EntryRow(SqliteStatement& select, std::int64_t id) : select_(select), id_(id) {}

    // the integer in column, which must lie in lowest..highest; `name` names it in the error
    std::int64_t Integer(int column, const char* name, std::int64_t lowest,
                         std::int64_t highest) const {
        const std::optional<std::int64_t> value = select_.StoredInteger(column);
        if (!value) {
            throw HistoryError(Where() + "its " + name +
                               " is not an integer: " + select_.Quoted(column));
        }
        if (*value < lowest || *value > highest) {
            throw HistoryError(Where() + "its " + name + " is " + std::to_string(*value) +
                               ", not in " + std::to_string(lowest) + ".." +
                               std::to_string(highest));
        }
        return *value;
    }
    std::int32_t Small(int column, const char* name, std::int64_t lowest,
                       std::int64_t highest) const {
        return static_cast<std::int32_t>(Integer(column, name, lowest, highest));
    }

  private:
    std::string Where() const { return "entry " + std::to_string(id_) + ": "; }

    SqliteStatement& select_;
    std::int64_t id_;
};

// the entry on the row the select has stepped to
HistoryEntry EntryOf(SqliteStatement& select) {
    HistoryEntry entry;
    // The id is the row's own number, always an integer.
    entry.Id = select.Integer(0).value_or(0);
    const EntryRow row(select, entry.Id);
    if (entry.Id < 1) {
        throw HistoryError("entry " + std::to_string(entry.Id) +
                           ": its id is below 1, where the entries are numbered from 1");
    }
    entry.TimeMs = row.Integer(1, "time", std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max());
    const std::string kindName = select.Text(2);
    const std::optional<HistoryKind> kind = HistoryKindNamed(kindName);
    if (!kind) {
        throw HistoryError("entry " + std::to_string(entry.Id) + " has an unknown kind '" +
                           kindName + "'");
    }
    entry.Kind = *kind;
    // The credit wraps below 0 when a payout takes it past the game's 32-bit limit.
    entry.Coins = row.Small(3, "credit", -LargestCredit - 1, LargestCredit);
    if (entry.Kind == HistoryKind::Game) {
        entry.Game = PlayedGame{
            row.Small(4, "bet", 1, 5),
            {row.Small(5, "stop of reel 1", 1, 7), row.Small(6, "stop of reel 2", 1, 7),
             row.Small(7, "stop of reel 3", 1, 7)},
            row.Small(8, "win", 0, LargestCredit),
            row.Small(9, "reach", 0, 2),
            row.Small(10, "nudge of reel 2", 0, 1),
            row.Small(11, "nudge of reel 3", 0, 2),
            row.Small(12, "crawl", 0, 1) != 0,
        };
    } else if (entry.Kind == HistoryKind::UnfinishedSpin) {
        entry.Game.Bet = row.Small(4, "bet", 1, 5);
    }
    return entry;
}

void VisitEntries(SqliteConnection& connection, std::int64_t firstId, std::int64_t lastId,
                  const EntryVisitor& visit) {
    SqliteStatement select = connection.Prepare(SelectFrom);
    select.Bind(1, firstId);
    select.Bind(2, lastId);
    while (select.Step()) {
        visit(EntryOf(select));
    }
}

std::vector<HistoryEntry> ReadEntries(SqliteConnection& connection, std::int64_t firstId) {
    std::vector<HistoryEntry> entries;
    VisitEntries(connection, firstId, std::numeric_limits<std::int64_t>::max(),
                 [&](const HistoryEntry& entry) { entries.push_back(entry); });
    return entries;
}

// A history SQLite could open for reading only (a read-only file system, or a file this user
// cannot write), whose log index cannot be made: it reads as a file nothing changes, once no log
// of it is left to recover (a writer that ended removed its log; one killed left its last
// entries in it alone).
SqliteConnection OpenUnchanging(const std::filesystem::path& file, const HistoryError& failure) {
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code error;
    const auto logSize = std::filesystem::file_size(log, error);
    if (!error && logSize > 0) {
        throw HistoryError(std::string(failure.what()) +
                           " (the file cannot be written, and its log holds entries that "
                           "cannot be read without writing)");
    }
    return {file, SqliteConnection::Access::Unchanging};
}

SqliteConnection OpenForReading(const std::filesystem::path& file) {
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (error) {
        throw HistoryError(error.message());
    }
    if (!exists) {
        throw HistoryError("no such file");
    }
    SqliteConnection connection(file, SqliteConnection::Access::ReadWrite);
    // A game may be writing the history meanwhile: its commits never stop a reader, but its
    // opening and its closing hold the file for a moment.
    connection.Execute("PRAGMA busy_timeout = 5000");
    if (!connection.ReadOnly()) {
        return connection;
    }
    try {
        // the first read opens the log and its index, if the file has them
        connection.QueryInteger("PRAGMA application_id");
    } catch (const HistoryError& failure) {
        return OpenUnchanging(file, failure);
    }
    return connection;
}

} // namespace

void ForEachHistoryEntry(const std::filesystem::path& file, const EntryVisitor& visit) {
    ForEachHistoryEntryUpTo(file, std::numeric_limits<std::int64_t>::max(), visit);
}

void ForEachHistoryEntryUpTo(const std::filesystem::path& file, std::int64_t lastId,
                             const EntryVisitor& visit) {
    SqliteConnection connection = OpenForReading(file);
    connection.Execute("BEGIN");
    if (IsEmptyHistory(connection)) {
        return;
    }
    VisitEntries(connection, std::numeric_limits<std::int64_t>::min(), lastId, visit);
    connection.Execute("COMMIT");
}

struct HistoryEntriesInPieces::Reading {
    SqliteConnection Connection;
    SqliteStatement Select;
    // whether the file has been checked to hold this game's history
    bool Checked = false;

    explicit Reading(const std::filesystem::path& file)
        : Connection(OpenForReading(file)), Select(Connection.Prepare(SelectFrom)) {}
};

HistoryEntriesInPieces::HistoryEntriesInPieces(std::filesystem::path file, std::int64_t lastId)
    : file_(std::move(file)), lastId_(lastId) {}

HistoryEntriesInPieces::~HistoryEntriesInPieces() = default;

bool HistoryEntriesInPieces::ReadPiece(std::size_t most, const EntryVisitor& visit) {
    if (done_) {
        return false;
    }
    try {
        if (!reading_) {
            reading_ = std::make_unique<Reading>(file_);
        }
        return ReadPieceOpen(most, visit);
    } catch (...) {
        // closed, so that nothing of the file stays held; the next piece opens it anew
        reading_.reset();
        throw;
    }
}

bool HistoryEntriesInPieces::ReadPieceOpen(std::size_t most, const EntryVisitor& visit) {
    SqliteConnection& connection = reading_->Connection;
    connection.Execute("BEGIN");
    if (!reading_->Checked) {
        if (IsEmptyHistory(connection)) {
            connection.Execute("COMMIT");
            done_ = true;
            return false;
        }
        reading_->Checked = true;
    }
    SqliteStatement& select = reading_->Select;
    select.Bind(1, nextId_);
    select.Bind(2, lastId_);
    for (std::size_t read = 0; read < most && !done_; ++read) {
        if (select.Step()) {
            const HistoryEntry entry = EntryOf(select);
            visit(entry);
            nextId_ = entry.Id + 1;
        } else {
            done_ = true;
        }
    }
    // The piece's read ends with it: nothing is held between pieces.
    select.Reset();
    connection.Execute("COMMIT");
    if (done_) {
        reading_.reset();
    }
    return !done_;
}

std::vector<HistoryEntry> ReadHistory(const std::filesystem::path& file) {
    std::vector<HistoryEntry> entries;
    ForEachHistoryEntry(file, [&](const HistoryEntry& entry) { entries.push_back(entry); });
    return entries;
}

HistorySession ReadCurrentSession(const std::filesystem::path& file) {
    SqliteConnection connection = OpenForReading(file);
    connection.Execute("BEGIN");
    if (IsEmptyHistory(connection)) {
        return {};
    }
    // With new machines at ids 1 and 40 this gives 40, and the session holds the entries from 40
    // on. With none it gives 0, which selects every entry and makes StartsWithNewMachine false.
    const std::int64_t lastNewMachine = connection.QueryInteger(
        "SELECT coalesce(max(id), 0) FROM entries WHERE kind = 'new-machine'");
    HistorySession session{lastNewMachine > 0, ReadEntries(connection, lastNewMachine)};
    connection.Execute("COMMIT");
    return session;
}

} // namespace pokorina
