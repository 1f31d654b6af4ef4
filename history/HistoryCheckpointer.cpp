#include "history/HistoryCheckpointer.h"

#include "history/HistorySchema.h"
#include "history/SqliteConnection.h"

#include <utility>

namespace pokorina {

namespace {

// SQLite's own threshold for its automatic checkpoints: about 4 MB of log.
constexpr int LongLogPages = 1000;

} // namespace

HistoryCheckpointer::HistoryCheckpointer(const std::filesystem::path& file, std::mutex& writing)
    : connection_(std::make_unique<SqliteConnection>(file, SqliteConnection::Access::ReadWrite)),
      writing_(writing) {
    // The pragmas below read the file first. A reader that closes the file just then holds it
    // for a moment, which is waited for, as at the writer's own opening; later this connection
    // never waits, as the game may be waiting for it.
    connection_->Execute("PRAGMA busy_timeout = 1000");
    // The same flushes as the writer's: a checkpoint waits for the disk, a commit does not.
    connection_->Execute("PRAGMA synchronous = NORMAL");
    // This connection's own commits leave the checkpoints to this thread's plan too.
    connection_->Execute("PRAGMA wal_autocheckpoint = 0");
    // Reading the file first also opens its log for the checkpoints.
    CheckHistorySchema(*connection_);
    connection_->Execute("PRAGMA busy_timeout = 0");
    thread_ = std::thread([this] { Run(); });
}

HistoryCheckpointer::~HistoryCheckpointer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void HistoryCheckpointer::LogLength(int pages) {
    if (pages < LongLogPages) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        due_ = true;
    }
    wake_.notify_one();
}

std::optional<std::string> HistoryCheckpointer::TakeFailure() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void HistoryCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_) {
            return;
        }
        due_ = false;
        lock.unlock();
        std::optional<std::string> failure;
        try {
            Checkpoint();
        } catch (const HistoryError& error) {
            failure = error.what();
        }
        lock.lock();
        if (failure) {
            failure_ = failure;
        }
    }
}

void HistoryCheckpointer::Checkpoint() {
    // The writer goes on appending meanwhile: a passive checkpoint copies what the log held
    // when it began and never holds the writer up.
    const SqliteConnection::LogProgress progress = connection_->Checkpoint();
    if (progress.LogPages <= 0 || progress.CopiedPages < progress.LogPages) {
        return;
    }
    // All copied: the next commit starts the log over and flushes its new header. Make that
    // commit here, rewriting the version the file already has. It only happens while the
    // writer is between entries, and not at all while a reader still reads the old log (the
    // log then goes on growing and the next checkpoint tries again).
    const std::lock_guard writing(writing_);
    if (!connection_->TryBeginWrite()) {
        return;
    }
    try {
        connection_->Execute("PRAGMA user_version = " + std::to_string(HistorySchemaVersion));
        connection_->Execute("COMMIT");
    } catch (const HistoryError&) {
        connection_->RollBack();
        throw;
    }
}

} // namespace pokorina
