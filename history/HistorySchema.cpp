/*
 * Decides whether an open SQLite database is a play history this game can use, and lays out a new
 * one. A file is recognised by three things it carries: the application id and user version in its
 * database header, and the text of its schema objects. The emptiness test looks at the same three
 * and hands anything that is not blank to the full check, which throws at the first mismatch.
 * Expected schema text is not kept separately but obtained by running the CREATE scripts in a
 * scratch database, so the scripts serve both to create and to compare.
 */
#include "history/HistorySchema.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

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

// The first layout of version 1, before a run kept its unfinished spin; files of it are read
// as ever.
constexpr const char* FirstTables = R"(
CREATE TABLE entries (
    id      INTEGER PRIMARY KEY,
    time_ms INTEGER NOT NULL,
    kind    TEXT NOT NULL CHECK (kind IN
                ('run-start', 'fresh-credit', 'new-machine', 'password', 'quit', 'game')),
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
    CHECK ((kind = 'game') = (bet IS NOT NULL)),
    CHECK ((bet IS NULL) = (stop1 IS NULL) AND (bet IS NULL) = (stop2 IS NULL)
       AND (bet IS NULL) = (stop3 IS NULL) AND (bet IS NULL) = (win IS NULL)
       AND (bet IS NULL) = (reach IS NULL) AND (bet IS NULL) = (nudge2 IS NULL)
       AND (bet IS NULL) = (nudge3 IS NULL) AND (bet IS NULL) = (crawl IS NULL))
);
CREATE INDEX entries_by_kind ON entries (kind, id);
)";

// The schema's own objects (SQLite's internal tables, such as the statistics a database
// browser's ANALYZE leaves, aside), one text per object in name order.
constexpr const char* SchemaObjects =
    "SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') FROM "
    "sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name";

// Reads the schema as comparable text. For CreateTables this gives two strings, the one for table
// entries first and then the one for index entries_by_kind, since the query sorts by name.
std::vector<std::string> ObjectsOf(SqliteConnection& connection) {
    SqliteStatement select = connection.Prepare(SchemaObjects);
    std::vector<std::string> objects;
    while (select.Step()) {
        objects.push_back(select.Text(0));
    }
    return objects;
}

// Runs the script through SQLite itself, so that the expected text has passed through the same
// storing as the text in a real file. SQLite keeps a statement's inner spacing and comments, so
// even a cosmetic edit inside a CREATE script makes files laid out with the old wording compare
// unequal.
std::vector<std::string> ObjectsOfLayout(const char* tables) {
    // A private database in memory, gone when this function returns; the history being checked is
    // not involved.
    SqliteConnection layout(":memory:", SqliteConnection::Access::ReadWriteCreate);
    layout.Execute(tables);
    return ObjectsOf(layout);
}

// Both the check and the creation take the mark from here, so a file created for an origin passes
// the check for that same origin.
std::int64_t MarkOf(HistoryOrigin origin) {
    return origin == HistoryOrigin::Played ? HistoryApplicationId : SimulatedHistoryApplicationId;
}

} // namespace

void CheckHistorySchema(SqliteConnection& connection, std::optional<HistoryOrigin> origin) {
    const std::int64_t applicationId = connection.QueryInteger("PRAGMA application_id");
    // The id is tested before version and tables, so another program's database is reported as
    // foreign rather than as a history of the wrong version.
    if (applicationId != HistoryApplicationId && applicationId != SimulatedHistoryApplicationId) {
        throw HistoryError("the file is not a play history of this game");
    }
    // Without an origin either mark is accepted; with one, the other known mark is refused.
    if (origin && applicationId != MarkOf(*origin)) {
        throw HistoryError(*origin == HistoryOrigin::Played
                               ? "the file holds simulated games, which are kept apart from "
                                 "the player's"
                               : "the file holds the player's own games (or simulated games "
                                 "kept before they were marked apart); simulated games go to "
                                 "a history of their own");
    }
    const std::int64_t version = connection.QueryInteger("PRAGMA user_version");
    // Only an exact match passes, so older and newer versions are both refused. The two accepted
    // layouts share version 1, which is why the tables still have to be compared below.
    if (version != HistorySchemaVersion) {
        throw HistoryError("the play history has layout version " + std::to_string(version) +
                           "; this game knows version " + std::to_string(HistorySchemaVersion));
    }
    // Built once, on the first check that gets this far, and reused by later ones. Initialisation
    // of a local static is thread-safe, and if it throws, the next call tries again.
    static const std::vector<std::string> layouts[] = {ObjectsOfLayout(CreateTables),
                                                       ObjectsOfLayout(FirstTables)};
    const std::vector<std::string> objects = ObjectsOf(connection);
    // The whole lists must be equal in count, order and text. One added view makes three strings
    // against two and matches neither layout.
    if (std::find(std::begin(layouts), std::end(layouts), objects) == std::end(layouts)) {
        throw HistoryError("the play history's tables are not as this game makes them (a table, "
                           "index, view or trigger was changed or added)");
    }
}

bool IsEmptyHistory(SqliteConnection& connection, std::optional<HistoryOrigin> origin) {
    // A new SQLite database has no schema rows and zero in both header fields. A file without
    // tables but with user_version 3 is therefore not empty, and goes on to the check, which
    // refuses it.
    const bool empty = connection.QueryInteger("SELECT count(*) FROM sqlite_schema") == 0 &&
                       connection.QueryInteger("PRAGMA application_id") == 0 &&
                       connection.QueryInteger("PRAGMA user_version") == 0;
    if (!empty) {
        CheckHistorySchema(connection, origin);
    }
    return empty;
}

void CreateHistorySchema(SqliteConnection& connection, HistoryOrigin origin) {
    // Takes the write lock at once instead of at the first write. It stands outside the try
    // because when it fails there is no transaction to roll back.
    connection.Execute("BEGIN IMMEDIATE");
    try {
        connection.Execute(CreateTables);
        connection.Execute("PRAGMA application_id = " + std::to_string(MarkOf(origin)));
        connection.Execute("PRAGMA user_version = " + std::to_string(HistorySchemaVersion));
        connection.Execute("COMMIT");
    } catch (const HistoryError&) {
        // Undoes a partly made layout, for example when a table named entries already exists,
        // before the caller gets the original error.
        connection.RollBack();
        throw;
    }
}

} // namespace pokorina
