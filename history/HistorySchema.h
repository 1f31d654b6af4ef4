// The layout of History.db, with its version, and the checks that a file holds it.
#pragma once

#include "history/SqliteConnection.h"

#include <cstdint>
#include <optional>

namespace pokorina {

// PRAGMA user_version of the layout this game writes and reads.
constexpr std::int64_t HistorySchemaVersion = 1;

// appends one entry: its time, kind and credit, and what a game or unfinished spin had
constexpr const char* HistoryInsertEntry =
    "INSERT INTO entries (time_ms, kind, coins, bet, stop1, stop2, stop3, win, reach, nudge2, "
    "nudge3, crawl) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// PRAGMA application_id marking a file as this game's history, kept as the player played:
// "PKRN" in ASCII.
constexpr std::int64_t HistoryApplicationId = 0x504B524E;
// PRAGMA application_id of a history of simulated games ("PKRS"), kept apart from the
// player's so that no estimate of a real machine ever counts a simulated game.
constexpr std::int64_t SimulatedHistoryApplicationId = 0x504B5253;

// Whose games a history holds.
enum class HistoryOrigin {
    Played,    // the player's, kept by the game
    Simulated, // pokorina-sim's
};

// Makes sure the open connection holds this game's history, reading only: true when the file
// is empty (new), false when it holds the history at this version. Throws HistoryError for a
// file that belongs to something else, has another version or another layout, which is then
// left as it was; with an origin, also for a history of the other origin.
bool IsEmptyHistory(SqliteConnection& connection,
                    std::optional<HistoryOrigin> origin = std::nullopt);

// Lays out the history in an empty file and marks it with its origin, in one write
// transaction.
void CreateHistorySchema(SqliteConnection& connection, HistoryOrigin origin);

// Throws HistoryError unless the connection holds this game's history at this version and in
// its own layout: its one table and index as the game makes them, and nothing else (no view,
// no trigger, no other table). With an origin, the history must be of that origin too.
void CheckHistorySchema(SqliteConnection& connection,
                        std::optional<HistoryOrigin> origin = std::nullopt);

} // namespace pokorina
