// A history file is outside input: another program may have changed its tables, planted
// triggers or views, or written values no game can have. The writer refuses such a file and
// leaves every byte of it as it was; the reader refuses it, or names the entry whose value is
// impossible; neither runs anything the file holds nor hangs on it.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "history/SqliteConnection.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace pokorina {
namespace {

// Puts altered, foreign or mismatched files before PlayHistory, ReadHistory and
// PlayHistory::CheckHoldsHistory and checks how they are turned down. Files come from
// WriteGoodHistory, from RunSql on a plain SQLite connection, or from a writer of the other
// origin. The writer reports through its message callback while the reader and the check throw
// HistoryError, so the tests collect messages from the one and catch exceptions from the others.
// Where a file must stay untouched, ReadBytes is taken once the file's maker has closed it and
// compared after the attempt.
class HostileHistory : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-hostile-history-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path File() const { return folder_ / "History.db"; }

    // a good history of a run start and two games, as the game writes it
    void WriteGoodHistory() {
        // The history is closed when this function returns, so the SQL that follows meets no open
        // writer.
        PlayHistory history(File(), {});
        history.AppendEvent(HistoryKind::RunStart, 300);
        history.AppendGame({3, {1, 5, 7}, 0, 0, 0, 0, false}, 297);
        history.AppendGame({3, {2, 2, 2}, 15, 1, 1, 2, true}, 309);
    }

    std::filesystem::path folder_;
};

// What another program does to the file: plain SQLite, as a database browser has it.
void RunSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    char* message = nullptr;
    const int result = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message);
    // The text is copied before it is freed. SQLite leaves the pointer null when nothing failed,
    // and a std::string must not be built from null.
    const std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(database);
    // Asserted after the close, because a failed ASSERT returns at once and would leave the
    // connection open. It ends only this function; the calling test goes on.
    ASSERT_EQ(result, SQLITE_OK) << text << " in " << sql;
}

// Reads the raw bytes without skipping whitespace. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Both numbers are kept in the SQLite file's header. Files built from nothing get them, so that
// they are judged by their tables and not by missing marks.
constexpr const char* Marks = "PRAGMA application_id = 1347113550; PRAGMA user_version = 1;";

// One altered file: the SQL runs on a good history of three entries, or, when
// startsFromGoodHistory is false, on a new file that RunSql creates.
struct SchemaCase {
    const char* name;
    bool startsFromGoodHistory;
    std::string sql;
};

TEST_F(HostileHistory, AFileWhoseTablesAreNotTheGamesOwnIsRefusedAndLeftUntouched) {
    // The first view has the name and columns of the real table, but its recursion has no end, so
    // a reader that selected all of it would hang. The last three cases leave the entries table
    // itself alone and must be refused all the same: what else the file holds counts too.
    const std::vector<SchemaCase> cases{
        {"a view of endless rows in place of the table", false,
         std::string(Marks) +
             "CREATE VIEW entries AS WITH RECURSIVE r(id) AS (SELECT 1 UNION ALL SELECT id + 1 "
             "FROM r) SELECT id, 0 AS time_ms, 'game' AS kind, 0 AS coins, 1 AS bet, 1 AS "
             "stop1, 1 AS stop2, 1 AS stop3, 0 AS win, 0 AS reach, 0 AS nudge2, 0 AS nudge3, "
             "0 AS crawl FROM r;"},
        {"a trigger that deletes the earlier entries", true,
         "CREATE TRIGGER forget AFTER INSERT ON entries BEGIN DELETE FROM entries WHERE id < "
         "new.id; END;"},
        {"a trigger that changes the credit", true,
         "CREATE TRIGGER riches AFTER INSERT ON entries BEGIN UPDATE entries SET coins = 977 "
         "WHERE id = new.id; END;"},
        {"the marks without a table", false, Marks},
        {"another table beside the entries", true, "CREATE TABLE notes (text TEXT);"},
        {"a view beside the entries", true, "CREATE VIEW games AS SELECT * FROM entries;"},
        {"an index of its own", true, "CREATE INDEX by_coins ON entries (coins);"},
    };
    for (const SchemaCase& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        // Starts from an empty folder, since a table or log left by the previous case would change
        // what this one tests.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        if (hostile.startsFromGoodHistory) {
            WriteGoodHistory();
        }
        RunSql(File(), hostile.sql);
        // Taken after the case's SQL, so the comparison below covers only what PlayHistory does.
        const std::string before = ReadBytes(File());

        std::vector<std::string> messages;
        {
            PlayHistory history(File(),
                                [&](const std::string& message) { messages.push_back(message); });
            history.AppendEvent(HistoryKind::RunStart, 500);
            history.AppendGame({1, {3, 3, 3}, 0, 0, 0, 0, false}, 499);
            EXPECT_FALSE(history.Working());
        }
        // Counted after the history is destroyed, so a message from its closing would count too.
        // Two entries were appended, yet the refusal is told once.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(File().string()), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("not as this game makes them"), std::string::npos)
            << messages[0];
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary files.
        EXPECT_TRUE(ReadBytes(File()) == before) << "a refused file keeps every byte";
        // SQLite keeps its write-ahead log under this name. A log left here could hold changes
        // that the comparison of the main file misses.
        EXPECT_FALSE(std::filesystem::exists(File().string() + "-wal"));

        // ADD_FAILURE is reached only if ReadHistory returns; it does not end the test, so the
        // remaining cases still run.
        try {
            ReadHistory(File());
            ADD_FAILURE() << "the reader took the file";
        } catch (const HistoryError& error) {
            EXPECT_NE(std::string(error.what()).find("not as this game makes them"),
                      std::string::npos)
                << error.what();
        }
    }
}

// A history kept before unfinished spins were, in the table as the game then made it, is the
// game's own: read, and written on.
TEST_F(HostileHistory, AHistoryOfTheFirstLayoutIsStillTheGamesOwn) {
    // The kind list here has no 'unfinished-spin', and the check allows a bet only with the kind
    // 'game'. The index entries_by_kind belongs to this layout, unlike the extra index that the
    // test above has refused. The INSERT supplies entry 1.
    RunSql(File(), std::string(Marks) + R"(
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
INSERT INTO entries (time_ms, kind, coins) VALUES (1, 'run-start', 300);
)");
    std::vector<std::string> messages;
    {
        PlayHistory history(File(),
                            [&](const std::string& message) { messages.push_back(message); });
        history.AppendGame({3, {1, 5, 7}, 0, 0, 0, 0, false}, 297);
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(messages.empty()) << messages.front();
    // The run start planted by the SQL and the game appended by PlayHistory.
    EXPECT_EQ(ReadHistory(File()).size(), 2u);
}

// One impossible value and the words the error must contain. The words are looked for one by one,
// so their order and the text between them are free.
struct ValueCase {
    const char* name;
    // run with the table's checks off, on a good history of entries 1..3
    std::string sql;
    // what the message must say
    std::vector<std::string> said;
};

TEST_F(HostileHistory, ImpossibleValuesAreRefusedNamingTheEntry) {
    // 4294967299 is 2^32 + 3: cut to 32 bits it would be 3, the very bet entry 2 had, so the range
    // has to be checked before the value is narrowed. Likewise 1099511627776 is 2^40 and would
    // become a credit of 0. SQLite keeps 'five' as text and 2.5 as a real number even in an
    // INTEGER column, so the type stored with the value has to be looked at too.
    const std::vector<ValueCase> cases{
        {"a bet beyond 32 bits",
         "UPDATE entries SET bet = 4294967299 WHERE id = 2",
         {"entry 2", "bet", "4294967299"}},
        {"an entry numbered 0", "UPDATE entries SET id = 0 WHERE id = 1", {"entry 0", "id"}},
        {"an entry numbered below 0",
         "UPDATE entries SET id = -7 WHERE id = 1",
         {"entry -7", "id"}},
        {"a stop as text",
         "UPDATE entries SET stop2 = 'five' WHERE id = 3",
         {"entry 3", "stop of reel 2", "'five'"}},
        {"a win as a real number",
         "UPDATE entries SET win = 2.5 WHERE id = 3",
         {"entry 3", "win", "2.5"}},
        {"a credit beyond 32 bits",
         "UPDATE entries SET coins = 1099511627776 WHERE id = 1",
         {"entry 1", "credit"}},
        {"a missing reach",
         "UPDATE entries SET reach = NULL WHERE id = 2",
         {"entry 2", "reach", "NULL"}},
        {"an unfinished spin's bet out of range",
         "INSERT INTO entries (id, time_ms, kind, coins, bet) VALUES (4, 0, 'unfinished-spin', "
         "300, 9)",
         {"entry 4", "bet", "9"}},
    };
    for (const ValueCase& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        WriteGoodHistory();
        RunSql(File(), "PRAGMA ignore_check_constraints = 1; " + hostile.sql);
        try {
            // One bad value refuses the whole reading, even when the other entries are good.
            const std::vector<HistoryEntry> entries = ReadHistory(File());
            ADD_FAILURE() << "read " << entries.size() << " entries";
        } catch (const HistoryError& error) {
            for (const std::string& part : hostile.said) {
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
                    << error.what() << " does not say " << part;
            }
        }
    }
}

// Tries both directions: a simulating writer on the player's file, then a player's writer on a
// simulated file. A PlayHistory built without an origin counts as the player's.
TEST_F(HostileHistory, TheGameAndTheSimulatorKeepTheirHistoriesApart) {
    {
        PlayHistory played(File(), {});
        played.AppendEvent(HistoryKind::RunStart, 300);
    }
    const std::string before = ReadBytes(File());
    std::vector<std::string> messages;
    {
        PlayHistory simulated(
            File(), [&](const std::string& message) { messages.push_back(message); },
            HistoryCommits::InBatches, HistoryOpening::AtOnce, HistoryOrigin::Simulated);
        simulated.AppendEvent(HistoryKind::RunStart, 1000);
    }
    ASSERT_EQ(messages.size(), 1u);
    // The message names what the file already holds, not what the writer wanted to put there.
    EXPECT_NE(messages[0].find("player's own games"), std::string::npos) << messages[0];
    EXPECT_TRUE(ReadBytes(File()) == before);

    const std::filesystem::path simulatedFile = folder_ / "simulated.db";
    {
        // The same arguments as above work on a path with no file yet, which shows that the
        // refusal came from the file's contents.
        PlayHistory simulated(simulatedFile, {}, HistoryCommits::InBatches, HistoryOpening::AtOnce,
                              HistoryOrigin::Simulated);
        simulated.AppendEvent(HistoryKind::RunStart, 1000);
    }
    // Drops the message of the first direction, so that the count below is for the second alone.
    messages.clear();
    {
        PlayHistory played(simulatedFile,
                           [&](const std::string& message) { messages.push_back(message); });
        played.AppendEvent(HistoryKind::RunStart, 300);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("simulated games"), std::string::npos) << messages[0];
    // Both read as histories.
    EXPECT_EQ(ReadHistory(File()).size(), 1u);
    // One entry in each file: neither refused run start was added. The reader takes both origins;
    // only the writer tells them apart.
    EXPECT_EQ(ReadHistory(simulatedFile).size(), 1u);
}

// A file offered to take the history's place (the page's "Load History.db") must hold the
// player's own history; the check reads it and changes nothing.
TEST_F(HostileHistory, AFileOfferedInTheHistorysPlaceMustHoldThePlayersHistory) {
    // One offered file: make writes it from nothing at the given path, and taken says whether the
    // check must accept it.
    struct OfferCase {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool taken;
    };
    // SQLite opens a file of zero bytes as an empty database, and it notices that text is no
    // database only when it first reads it, so a successful open proves nothing. The simulated
    // history is well formed and is turned down for its origin alone.
    const std::vector<OfferCase> cases{
        {"the game's own history",
         [](const std::filesystem::path& file) {
             PlayHistory history(file, {});
             history.AppendEvent(HistoryKind::RunStart, 300);
         },
         true},
        {"an empty file", [](const std::filesystem::path& file) { std::ofstream{file}; }, false},
        {"an SQLite file without tables",
         [](const std::filesystem::path& file) { RunSql(file, "PRAGMA user_version = 0;"); },
         false},
        {"text", [](const std::filesystem::path& file) { std::ofstream{file} << "300\r\n4\r\n"; },
         false},
        {"a simulated history",
         [](const std::filesystem::path& file) {
             PlayHistory history(file, {}, HistoryCommits::InBatches, HistoryOpening::AtOnce,
                                 HistoryOrigin::Simulated);
             history.AppendEvent(HistoryKind::RunStart, 1000);
         },
         false},
        {"another program's table",
         [](const std::filesystem::path& file) { RunSql(file, "CREATE TABLE notes (text);"); },
         false},
    };
    for (const OfferCase& offer : cases) {
        SCOPED_TRACE(offer.name);
        const std::filesystem::path file = folder_ / "offered.db";
        // The cases share one path, so the file of the case before has to go first. Removing a
        // file that is not there is no error.
        std::filesystem::remove(file);
        offer.make(file);
        const std::string before = ReadBytes(file);
        if (offer.taken) {
            EXPECT_NO_THROW(PlayHistory::CheckHoldsHistory(file));
        } else {
            // The five refused files fail for different reasons but with the same exception type,
            // so a caller needs to catch only HistoryError.
            EXPECT_THROW(PlayHistory::CheckHoldsHistory(file), HistoryError);
        }
        // Holds for the accepted file as well: a check that passes leaves no mark in it.
        EXPECT_TRUE(ReadBytes(file) == before);
    }
}

} // namespace
} // namespace pokorina
