// The open history file a PlayHistory writes into, kept as safely as the place it lives in
// allows: on the desktop in a write-ahead log whose checkpoints wait for the disk on a thread
// of their own; in the web page with a rollback journal, each commit then copied to the
// browser's storage (history/web/).
#pragma once

#include "history/HistorySchema.h"
#include "history/SqliteConnection.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace pokorina {

enum class HistoryCommits;

class HistoryWriter {
  public:
    // Opens the history at file, creating it when missing, claims it for this run and makes
    // its schema in a new file; a file that is not this game's history of that origin is left
    // exactly as it was. Throws HistoryError.
    HistoryWriter(const std::filesystem::path& file, HistoryCommits commits, HistoryOrigin origin);
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    SqliteConnection& Connection();
    // the prepared insert of one entry
    SqliteStatement& Insert();
    // held while the writer writes, so that nothing of the file's keeping comes between
    std::mutex& Writing();
    // told after each of the writer's commits
    void Committed();
    // why the file's keeping failed since the last call, told once
    std::optional<std::string> TakeFailure();

    // Throws HistoryError unless the file holds a play history of this game of that origin
    // (an empty file holds none), which a writer can then open.
    static void CheckHoldsHistory(const std::filesystem::path& file, HistoryOrigin origin);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace pokorina
