/*
 * Tells a new database from this game's history and from a foreign file, and lays out the new
 * ones. Two numbers in the SQLite file header, application_id and user_version, mark the owner and
 * the layout; both read 0 in a fresh file. CreateHistorySchema may run only after IsEmptyHistory
 * has returned true, since its CREATE TABLE fails where entries already exists.
 */
#include "history/HistorySchema.h"

#include <string>

namespace pokorina {

namespace {

// Version 1. One row per entry, in the order things happened; docs/history.md explains every
// column. The game columns are NULL for the events and set for every game; an unfinished
// spin has its bet alone.
constexpr const char* CreateTables = R"(
CREATE TABLE entries (
    id      INTEGER PRIMARY KEY,
    time_ms INTEGER NOT NULL,
    kind    TEXT NOT NULL CHECK (kind IN
                ('run-start', 'fresh-credit', 'new-machine', 'password', 'quit', 'game',
                 'unfinished-spin')),
    coins   INTEGER NOT NULL,
    bet     INTEGER CHECK (bet BETWEEN 1 AND 5),
    stop1   INTEGER CHECK (stop1 BETWEEN 1 AND 7),
    stop2   INTEGER CHECK (stop2 BETWEEN 1 AND 7),
    stop3   INTEGER CHECK (stop3 BETWEEN 1 AND 7),
    win     INTEGER CHECK (win >= 0),
    reach   INTEGER CHECK (reach BETWEEN 0 AND 2),
    nudge2  INTEGER CHECK (nudge2 BETWEEN 0 AND 1),
    nudge3  INTEGER CHECK (nudge3 BETWEEN 0 AND 2),
    crawl   INTEGER CHECK (crawl IN (0, 1)),
    CHECK ((kind IN ('game', 'unfinished-spin')) = (bet IS NOT NULL)),
    CHECK ((kind = 'game') = (stop1 IS NOT NULL) AND (kind = 'game') = (stop2 IS NOT NULL)
       AND (kind = 'game') = (stop3 IS NOT NULL) AND (kind = 'game') = (win IS NOT NULL)
       AND (kind = 'game') = (reach IS NOT NULL) AND (kind = 'game') = (nudge2 IS NOT NULL)
       AND (kind = 'game') = (nudge3 IS NOT NULL) AND (kind = 'game') = (crawl IS NOT NULL))
);
CREATE INDEX entries_by_kind ON entries (kind, id);
)";

} // namespace

void CheckHistorySchema(SqliteConnection& connection) {
    const std::int64_t applicationId = connection.QueryInteger("PRAGMA application_id");
    // The owner is checked before the version, because another program's user_version says nothing
    // about this layout.
    if (applicationId != HistoryApplicationId) {
        throw HistoryError("the file is not a play history of this game");
    }
    const std::int64_t version = connection.QueryInteger("PRAGMA user_version");
    if (version != HistorySchemaVersion) {
        throw HistoryError("the play history has layout version " + std::to_string(version) +
                           "; this game knows version " + std::to_string(HistorySchemaVersion));
    }
}

bool IsEmptyHistory(SqliteConnection& connection) {
    // All three must hold: a file without tables but with another program's application_id is not
    // empty, and CheckHistorySchema then rejects it.
    const bool empty = connection.QueryInteger("SELECT count(*) FROM sqlite_schema") == 0 &&
                       connection.QueryInteger("PRAGMA application_id") == 0 &&
                       connection.QueryInteger("PRAGMA user_version") == 0;
    if (!empty) {
        CheckHistorySchema(connection);
    }
    return empty;
}

void CreateHistorySchema(SqliteConnection& connection) {
    connection.Execute("BEGIN IMMEDIATE");
    try {
        connection.Execute(CreateTables);
        // Both marks belong to the transaction, so a run killed before COMMIT leaves a file that
        // still counts as empty, not tables without marks.
        connection.Execute("PRAGMA application_id = " + std::to_string(HistoryApplicationId));
        connection.Execute("PRAGMA user_version = " + std::to_string(HistorySchemaVersion));
        connection.Execute("COMMIT");
    } catch (const HistoryError&) {
        // A failed COMMIT can leave the transaction open as well. RollBack does not throw, so the
        // first error is the one passed on.
        connection.RollBack();
        throw;
    }
}

} // namespace pokorina
