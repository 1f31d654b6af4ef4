// A run's claim on the history it writes: an advisory lock (flock) on History.db, held for the
// whole run. Only writers take it, so a tool can read the history while a game writes it, and a
// second run started on the same folder finds the history taken instead of writing into it too.
#pragma once

#include <filesystem>

namespace pokorina {

class HistoryFileLock {
  public:
    // Locks the existing file for this process at once, never waiting. Throws HistoryError
    // when another run holds it or the file cannot be opened.
    explicit HistoryFileLock(const std::filesystem::path& file);
    // Releases the lock. Closing any descriptor of the file also drops the locks SQLite itself
    // keeps on it in this process, so the lock must outlive every SQLite connection to the file
    // that this process has opened (one writer per history and process).
    ~HistoryFileLock();
    HistoryFileLock(const HistoryFileLock&) = delete;
    HistoryFileLock& operator=(const HistoryFileLock&) = delete;

  private:
    int descriptor_;
};

} // namespace pokorina
