// Held by a run while it puts a new history in place: the look at what stands beside the file,
// the setting aside of a log that belongs to no file and the linking of the new one happen under
// it, so that a run starting at the same moment never takes another's new log for a left one.
// It is an advisory lock (flock) on a lock file beside the history (History.db-new.lock): the
// folder's own flock is the coin file's claim, and the only file of SQLite's there beforehand is
// the very log being set aside. The kernel drops the lock of a run that dies, and the holder
// removes the file as it lets go, so nothing stays beside the history.
#pragma once

#include <filesystem>

namespace pokorina {

class NewHistoryLock {
  public:
    // Waits for the lock of the history at file. Throws HistoryError when the lock file cannot
    // be made or locked.
    explicit NewHistoryLock(const std::filesystem::path& file);
    // removes the lock file, then lets go
    ~NewHistoryLock();
    NewHistoryLock(const NewHistoryLock&) = delete;
    NewHistoryLock& operator=(const NewHistoryLock&) = delete;

  private:
    std::filesystem::path path_;
    int descriptor_;
};

} // namespace pokorina
