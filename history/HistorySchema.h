// The layout of History.db, with its version, and the checks that a file holds it.
#pragma once

#include "history/SqliteConnection.h"

#include <cstdint>

namespace pokorina {

// PRAGMA user_version of the layout this game writes and reads.
constexpr std::int64_t HistorySchemaVersion = 1;
// PRAGMA application_id marking a file as this game's history: "PKRN" in ASCII.
constexpr std::int64_t HistoryApplicationId = 0x504B524E;

// Makes sure the open connection holds this game's history: lays out an empty file (a new
// one) and marks it, or checks the mark and version of an existing one. Throws HistoryError
// for a file that belongs to something else or has another version; never changes such a
// file. Runs in its own write transaction.
void PrepareHistorySchema(SqliteConnection& connection);

// Throws HistoryError unless the connection holds this game's history at this version.
void CheckHistorySchema(SqliteConnection& connection);

} // namespace pokorina
