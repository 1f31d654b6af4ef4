#include "history/HistoryWriter.h"

#include "history/HistoryCheckpointer.h"
#include "history/HistoryFileLock.h"
#include "history/HistorySchema.h"
#include "history/NewHistoryLock.h"
#include "history/OrphanedLog.h"
#include "history/PlayHistory.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace pokorina {

namespace {

// The folder's entry of a file just put in place survives a power failure once the folder is
// flushed.
void FlushFolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// the file a new history is made in, removed with its log and index when it goes
class FileBeside {
  public:
    explicit FileBeside(const std::filesystem::path& file) : path_(file) {
        // named after the run, so that two runs starting at once never make theirs in one file
        path_ += "-new-" + std::to_string(::getpid());
        Remove();
    }
    ~FileBeside() { Remove(); }
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    void Remove() const {
        for (const char* part : {"", "-wal", "-shm"}) {
            std::error_code ignored;
            std::filesystem::remove(path_.string() + part, ignored);
        }
    }

    std::filesystem::path path_;
};

// A new history is made whole beside its place, its schema marked and the file already in the
// write-ahead log, and then put in its place at once: a reader that opens the file at that
// moment finds no history or one in the log, where readers never stand in the writer's way. Made
// in place, the file would be in SQLite's rollback journal until its switch to the log, which
// needs every reader gone, and a reader that reads on would make the writer give up. Nothing is
// done to a file that holds anything; an empty one (made by hand, or left by a run killed as it
// made the file in place) is replaced, unless another run or program writes into it.
void PlaceNewHistory(const std::filesystem::path& file, HistoryOrigin origin) {
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    // A file that holds anything, or that cannot be looked at or written, is opened as it is
    // (and refused there with the reason).
    if (error || (exists && (std::filesystem::file_size(file, error) != 0 || error ||
                             ::access(file.c_str(), W_OK) != 0))) {
        return;
    }
    const FileBeside beside(file);
    {
        SqliteConnection made(beside.Path(), SqliteConnection::Access::ReadWriteCreate);
        if (made.QueryText("PRAGMA journal_mode = WAL") != "wal") {
            throw HistoryError("the file cannot be switched to a write-ahead log");
        }
        CreateHistorySchema(made, origin);
        // closing the last connection copies the log into the file and removes it
    }
    if (!exists) {
        // Another run making its history at the same moment looks and links under the same
        // lock: a log beside the place is then either left by a file that is gone, or the
        // other run's, whose file is in place.
        const NewHistoryLock making(file);
        const bool madeMeanwhile = std::filesystem::exists(file, error);
        if (error) {
            throw HistoryError("the place of the new history cannot be looked at: " +
                               error.message());
        }
        if (!madeMeanwhile) {
            SetAsideOrphanedLog(file);
        }
        // never over a file another run made meanwhile, which is then opened as it is
        if (::link(beside.Path().c_str(), file.c_str()) != 0 && errno != EEXIST) {
            throw HistoryError(std::string("the new history cannot be put in its place: ") +
                               std::strerror(errno));
        }
    } else {
        // Another run that has the empty file keeps it, and another program writing into it
        // (an SQLite write lock) is waited for a moment, then kept from writing into the file
        // while it is replaced; readers may go on reading it.
        const HistoryFileLock emptyFileLock(file);
        SqliteConnection emptyFile(file, SqliteConnection::Access::ReadWrite);
        emptyFile.Execute("PRAGMA busy_timeout = 1000");
        emptyFile.Execute("BEGIN IMMEDIATE");
        if (std::filesystem::file_size(file, error) == 0 && !error) {
            // SQLite ignores a log beside an empty file: it must not be taken for the new one's
            std::error_code ignored;
            std::filesystem::remove(file.string() + "-wal", ignored);
            if (::rename(beside.Path().c_str(), file.c_str()) != 0) {
                throw HistoryError(std::string("the new history cannot be put in its place: ") +
                                   std::strerror(errno));
            }
        }
        emptyFile.RollBack();
    }
    FlushFolderOf(file);
}

} // namespace

// Declared in the order it is opened, so that it closes in reverse: the checkpointer's thread
// stops before the connections close, and the lock goes last, after every connection.
struct HistoryWriter::Parts {
    std::optional<HistoryFileLock> lock;
    SqliteConnection connection;
    std::mutex writing;
    std::optional<SqliteStatement> insert;
    std::optional<HistoryCheckpointer> checkpointer;

    explicit Parts(const std::filesystem::path& file)
        : connection(file, SqliteConnection::Access::ReadWriteCreate) {}
};

HistoryWriter::HistoryWriter(const std::filesystem::path& file, HistoryCommits commits,
                             HistoryOrigin origin)
    : parts_((PlaceNewHistory(file, origin), std::make_unique<Parts>(file))) {
    SqliteConnection& connection = parts_->connection;
    if (connection.ReadOnly()) {
        throw HistoryError("the file is read-only");
    }
    // Before anything is read or written: two runs writing one history would interleave their
    // games. Readers take no lock and read while the game writes.
    parts_->lock.emplace(file);
    // A reader that closes the file just as the game opens it holds it for a moment; better
    // to wait for that than to lose the history.
    connection.Execute("PRAGMA busy_timeout = 1000");
    // A file that is not this game's history is left exactly as it was: checked before the
    // first write, which the switch to the log is.
    const bool empty = IsEmptyHistory(connection, origin);
    if (connection.QueryText("PRAGMA journal_mode = WAL") != "wal") {
        throw HistoryError("the file cannot be switched to a write-ahead log");
    }
    // A commit is in the log file once its write returns, so a killed process loses nothing
    // committed; only the checkpoints wait for the disk.
    connection.Execute("PRAGMA synchronous = NORMAL");
    if (empty) {
        CreateHistorySchema(connection, origin);
    }
    // The game's entries never wait for another program's write lock: they wait in memory.
    if (commits == HistoryCommits::EveryEntry) {
        connection.Execute("PRAGMA busy_timeout = 0");
    }
    parts_->insert.emplace(connection.Prepare(HistoryInsertEntry));
    // The checkpoints, which wait for the disk, happen on the checkpointer's thread, never in
    // a commit of the game's.
    parts_->checkpointer.emplace(file, parts_->writing);
    connection.WatchLog([this](int logPages) { parts_->checkpointer->LogLength(logPages); });
}

HistoryWriter::~HistoryWriter() = default;

SqliteConnection& HistoryWriter::Connection() {
    return parts_->connection;
}

SqliteStatement& HistoryWriter::Insert() {
    return *parts_->insert;
}

std::mutex& HistoryWriter::Writing() {
    return parts_->writing;
}

// the log's watch starts the checkpoints
void HistoryWriter::Committed() {}

std::optional<std::string> HistoryWriter::TakeFailure() {
    return parts_->checkpointer->TakeFailure();
}

void HistoryWriter::CheckHoldsHistory(const std::filesystem::path& file, HistoryOrigin origin) {
    SqliteConnection connection(file, SqliteConnection::Access::ReadOnly);
    if (IsEmptyHistory(connection, origin)) {
        throw HistoryError("the file holds no play history");
    }
}

} // namespace pokorina
