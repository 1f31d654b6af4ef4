#include "history/HistoryReader.h"

#include "history/HistorySchema.h"
#include "history/SqliteConnection.h"

#include <string>

namespace pokorina {

namespace {

constexpr const char* SelectFrom =
    "SELECT id, time_ms, kind, coins, bet, stop1, stop2, stop3, win, reach, nudge2, nudge3, "
    "crawl FROM entries WHERE id >= ?1 ORDER BY id";

void VisitEntries(SqliteConnection& connection, std::int64_t firstId, const EntryVisitor& visit) {
    SqliteStatement select = connection.Prepare(SelectFrom);
    select.Bind(1, firstId);
    while (select.Step()) {
        HistoryEntry entry;
        entry.Id = select.Integer(0).value_or(0);
        entry.TimeMs = select.Integer(1).value_or(0);
        const std::string kindName = select.Text(2);
        const std::optional<HistoryKind> kind = HistoryKindNamed(kindName);
        if (!kind) {
            throw HistoryError("entry " + std::to_string(entry.Id) + " has an unknown kind '" +
                               kindName + "'");
        }
        entry.Kind = *kind;
        entry.Coins = static_cast<std::int32_t>(select.Integer(3).value_or(0));
        if (entry.Kind == HistoryKind::Game) {
            // The table's checks keep these in their ranges.
            const auto column = [&](int index) {
                return static_cast<std::int32_t>(select.Integer(index).value_or(0));
            };
            entry.Game = PlayedGame{
                column(4),       {column(5), column(6), column(7)},
                column(8),       column(9),
                column(10),      column(11),
                column(12) != 0,
            };
        } else if (entry.Kind == HistoryKind::UnfinishedSpin) {
            entry.Game.Bet = static_cast<std::int32_t>(select.Integer(4).value_or(0));
        }
        visit(entry);
    }
}

std::vector<HistoryEntry> ReadEntries(SqliteConnection& connection, std::int64_t firstId) {
    std::vector<HistoryEntry> entries;
    VisitEntries(connection, firstId, [&](const HistoryEntry& entry) { entries.push_back(entry); });
    return entries;
}

SqliteConnection OpenForReading(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        throw HistoryError("no such file");
    }
    SqliteConnection connection(file, SqliteConnection::Access::ReadWrite);
    // A game may be writing the history meanwhile: its commits never stop a reader, but its
    // opening and its closing hold the file for a moment.
    connection.Execute("PRAGMA busy_timeout = 5000");
    return connection;
}

} // namespace

void ForEachHistoryEntry(const std::filesystem::path& file, const EntryVisitor& visit) {
    SqliteConnection connection = OpenForReading(file);
    connection.Execute("BEGIN");
    if (IsEmptyHistory(connection)) {
        return;
    }
    VisitEntries(connection, 0, visit);
    connection.Execute("COMMIT");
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
    const std::int64_t lastNewMachine = connection.QueryInteger(
        "SELECT coalesce(max(id), 0) FROM entries WHERE kind = 'new-machine'");
    HistorySession session{lastNewMachine > 0, ReadEntries(connection, lastNewMachine)};
    connection.Execute("COMMIT");
    return session;
}

} // namespace pokorina
