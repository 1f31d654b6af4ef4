// A small owner of an SQLite connection and its prepared statements, turning every SQLite
// failure into a HistoryError with SQLite's own message. Only history/ uses it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace pokorina {

// A history that cannot be opened, read or written; what() says why, in English.
class HistoryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A prepared statement of a connection; reset for reuse after every run.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* database, const std::string& sql);

    // bind the parameter at 1-based place to a value
    void Bind(int place, std::int64_t value);
    void Bind(int place, const std::string& text);
    // steps once: true when a row is ready to read, false when the statement is done
    bool Step();
    // the columns of the current row (0-based); a NULL reads as nothing
    std::optional<std::int64_t> Integer(int column) const;
    // the column's value when it is stored as an integer, else nothing (NULL, text, a real
    // number or a blob), without converting it
    std::optional<std::int64_t> StoredInteger(int column) const;
    // the column's value as SQL would write it, for messages: NULL, 12, 3.5, 'text', a blob
    std::string Quoted(int column) const;
    std::string Text(int column) const;
    // makes the statement ready to run again, with its bindings cleared
    void Reset();

  private:
    sqlite3* database_;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement_;
};

// A folder open as a descriptor, for a file whose path is too long to give SQLite; -1 for none.
struct FolderDescriptor {
    int Descriptor = -1;
    FolderDescriptor() = default;
    ~FolderDescriptor();
    FolderDescriptor(const FolderDescriptor&) = delete;
    FolderDescriptor& operator=(const FolderDescriptor&) = delete;
};

class SqliteConnection {
  public:
    // opens the file: read and write, created when missing; read and write (read only when
    // the file cannot be written), so that a log or journal a killed writer left is recovered;
    // read only; or read only as a file that nothing changes while it is open (no locks, no
    // log), for a read-only file system. Every connection is defensive: the file's triggers
    // and views never run, nor functions its schema names. Throws HistoryError.
    enum class Access { ReadWriteCreate, ReadWrite, ReadOnly, Unchanging };
    SqliteConnection(const std::filesystem::path& file, Access access);

    // whether SQLite could open the file for reading only (it was asked to write)
    bool ReadOnly() const;
    // runs statements that return no rows the caller needs; throws HistoryError
    void Execute(const std::string& sql);
    // the one integer the query returns, e.g. of a PRAGMA; throws HistoryError
    std::int64_t QueryInteger(const std::string& sql);
    std::string QueryText(const std::string& sql);
    // ends an open transaction without its changes; does nothing when none is open (SQLite
    // ends one itself on some failures)
    void RollBack();
    // BEGIN IMMEDIATE without waiting: false when another connection is writing; throws
    // HistoryError on any other failure
    bool TryBeginWrite();

    // Calls afterCommit, in the committing thread, with the number of pages the write-ahead
    // log holds after each commit of this connection. SQLite then no longer checkpoints by
    // itself after a commit: the caller sees to it.
    void WatchLog(std::function<void(int logPages)> afterCommit);
    // How far a checkpoint got: the pages in the log, and how many of them are now copied
    // into the database file.
    struct LogProgress {
        int LogPages = 0;
        int CopiedPages = 0;
    };
    // copies into the database file what it can of the log without waiting for any other
    // connection (a passive checkpoint); throws HistoryError
    LogProgress Checkpoint();
    SqliteStatement Prepare(const std::string& sql) { return {database_.get(), sql}; }

  private:
    // before the database, so that it closes after it: SQLite names the file through it
    std::unique_ptr<FolderDescriptor> folder_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    // on the heap, so that its address, which SQLite keeps, survives a move of the connection
    std::unique_ptr<std::function<void(int)>> logWatch_;
};

} // namespace pokorina
