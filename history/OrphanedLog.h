// A write-ahead log and its index (History.db-wal, -shm) left beside a history file that is gone:
// by a game or reader that was killed, or by a reader that read only, when the file was removed.
// SQLite pairs a log with whatever file bears its name, so a new history made in that place would
// take the old log's pages for its own and show games it never had, or be corrupt.
#pragma once

#include <filesystem>

namespace pokorina {

// Clears the place of the history at file, which does not exist, of a log and index that belong
// to no file: the index is removed, and so is a log that holds no page; a log that holds pages
// (the last games of a history that was moved away without it, say) is kept as
// History.db-wal-orphaned-N, N the first number free. A log or index that a program still uses
// (one that still has the removed file open) is left as it is: that program would remove the new
// history's log when it closes the old file, or share its index. Throws HistoryError then, or
// when they cannot be looked at or moved.
void SetAsideOrphanedLog(const std::filesystem::path& file);

} // namespace pokorina
