// Keeps the write-ahead log of the history short on a thread of its own, so that the game never
// waits for the disk while it plays. A commit only appends to the log, which needs no wait; the
// waits come with the checkpoint (the log copied into the database file, both flushed to disk)
// and with the first commit into the log after a checkpoint, which flushes the log's new
// header. This thread does both: it checkpoints once the log has grown long and then makes that
// first commit itself.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace pokorina {

class SqliteConnection;

class HistoryCheckpointer {
  public:
    // Opens a connection of its own to the history at file, which is this game's history at
    // its current version, in write-ahead log mode. The writer holds writing while it writes,
    // so that the first commit after a checkpoint never comes between. Throws HistoryError.
    HistoryCheckpointer(const std::filesystem::path& file, std::mutex& writing);
    // lets a checkpoint under way finish, then stops the thread and closes the connection
    ~HistoryCheckpointer();
    HistoryCheckpointer(const HistoryCheckpointer&) = delete;
    HistoryCheckpointer& operator=(const HistoryCheckpointer&) = delete;

    // Told after each of the writer's commits how many pages the log holds; starts a
    // checkpoint once it is long. Never waits for the disk.
    void LogLength(int pages);
    // Why the last checkpoint failed, told once; nothing when none failed since.
    std::optional<std::string> TakeFailure();

  private:
    void Run();
    void Checkpoint();

    std::unique_ptr<SqliteConnection> connection_;
    std::mutex& writing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::thread thread_;
};

} // namespace pokorina
