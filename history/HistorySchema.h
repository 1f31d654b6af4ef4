// The layout of History.db, with its version, and the checks that a file holds it.
#pragma once

#include "history/SqliteConnection.h"

#include <cstdint>

namespace pokorina {

// PRAGMA user_version of the layout this game writes and reads.
constexpr std::int64_t HistorySchemaVersion = 1;
// PRAGMA application_id marking a file as this game's history: "PKRN" in ASCII.
constexpr std::int64_t HistoryApplicationId = 0x504B524E;

// Makes sure the open connection holds this game's history, reading only: true when the file
// is empty (new), false when it holds the history at this version. Throws HistoryError for a
// file that belongs to something else or has another version, which is then left as it was.
bool IsEmptyHistory(SqliteConnection& connection);

// Lays out the history in an empty file and marks it, in one write transaction.
void CreateHistorySchema(SqliteConnection& connection);

// Throws HistoryError unless the connection holds this game's history at this version.
void CheckHistorySchema(SqliteConnection& connection);

} // namespace pokorina
