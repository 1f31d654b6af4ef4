/*
 * Opening a connection first turns the path into a name SQLite can take, then opens it through the
 * file layer HistoryVfsName names, and sets extended result codes and the defensive options before
 * any SQL runs. A prepared statement borrows the raw connection pointer for its error texts; it is
 * bound, stepped, read by column and reset before the next run. QueryInteger and QueryText do this
 * with a statement of their own, while Execute, RollBack and TryBeginWrite hand their SQL to
 * SQLite whole.
 */
#include "history/SqliteConnection.h"

#include "history/HistoryVfs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace pokorina {

namespace {

[[noreturn]] void Fail(sqlite3* database, int result) {
    // The connection's message is the more precise one when it belongs to this failure.
    const bool sameFailure = database != nullptr && sqlite3_extended_errcode(database) == result;
    // The exception copies the text, so it outlives the connection that a failing constructor
    // closes on the way out. The general text for the code also serves when there is no
    // connection.
    throw HistoryError(sameFailure ? sqlite3_errmsg(database) : sqlite3_errstr(result));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* database, const std::string& sql)
    : database_(database), statement_(nullptr, sqlite3_finalize) {
    sqlite3_stmt* statement = nullptr;
    // The length counts the closing NUL, which spares SQLite a copy of the text: "BEGIN" is passed
    // as 6. Only the first statement in the text is compiled.
    const int result = sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                          &statement, nullptr);
    statement_.reset(statement);
    if (result != SQLITE_OK) {
        Fail(database_, result);
    }
}

// A statement that has been stepped takes new values only after Reset; until then SQLite refuses
// the binding and this throws.
void SqliteStatement::Bind(int place, std::int64_t value) {
    if (const int result = sqlite3_bind_int64(statement_.get(), place, value);
        result != SQLITE_OK) {
        Fail(database_, result);
    }
}

void SqliteStatement::Bind(int place, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may be gone by the time
    // of Step.
    const int result = sqlite3_bind_text(statement_.get(), place, text.data(),
                                         static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (result != SQLITE_OK) {
        Fail(database_, result);
    }
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement_.get());
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    // A failed statement must be reset before the connection can run it again.
    sqlite3_reset(statement_.get());
    Fail(database_, result);
}

// Converts as SQLite does: a real 3.7 reads as 3 and the text '12' as 12, where StoredInteger
// gives nothing for both.
std::optional<std::int64_t> SqliteStatement::Integer(int column) const {
    // Asked first, because sqlite3_column_int64 gives 0 for a NULL, which would look like a stored
    // 0.
    if (sqlite3_column_type(statement_.get(), column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement_.get(), column);
}

std::optional<std::int64_t> SqliteStatement::StoredInteger(int column) const {
    if (sqlite3_column_type(statement_.get(), column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement_.get(), column);
}

std::string SqliteStatement::Quoted(int column) const {
    switch (sqlite3_column_type(statement_.get(), column)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_TEXT:
        return "'" + Text(column) + "'";
    case SQLITE_BLOB:
        return "a blob of " + std::to_string(sqlite3_column_bytes(statement_.get(), column)) +
               " bytes";
    default:
        return Text(column);
    }
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_.get(), column);
    if (text == nullptr) {
        return {};
    }
    // The size is asked after the text, so that it counts the bytes of the UTF-8 form just made;
    // giving it explicitly keeps any NUL inside the text.
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_.get());
    // A reset alone keeps the old values; cleared, a parameter not bound again is NULL instead of
    // carrying over from the previous run.
    sqlite3_clear_bindings(statement_.get());
}

namespace {

// The longest path SQLite's unix layer takes.
constexpr std::size_t LongestSqlitePath = 511;

// The name SQLite is given for the file: its absolute path, as SQLite resolves a relative one
// with a buffer of 512 bytes; or, when that path is longer than SQLite takes, the file within
// its folder opened as a descriptor.
std::string NameForSqlite(const std::filesystem::path& file, FolderDescriptor& folder) {
    // Must come before the path is made absolute, which would turn the name into a file in the
    // current folder.
    if (file == ":memory:") {
        return ":memory:"; // SQLite's name for a database in memory, no file at all
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    // A path of 511 bytes still goes by name; one of 512 goes through the folder's descriptor.
    if (!error && absolute.string().size() <= LongestSqlitePath) {
        return absolute.string();
    }
    const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : ".";
    folder.Descriptor = ::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder.Descriptor < 0 && errno == ENAMETOOLONG) {
        throw HistoryError("the path of its folder is " + std::to_string(parent.string().size()) +
                           " bytes long, longer than the system opens");
    }
    if (folder.Descriptor < 0) {
        throw HistoryError(std::string("the folder of the file cannot be opened: ") +
                           std::strerror(errno));
    }
    // With descriptor 7 and a file History.db the name ends in "7/History.db". It leads to the
    // file only while that descriptor is open, so the connection keeps the folder as long as the
    // database.
    return std::string(FolderDescriptorNames) + std::to_string(folder.Descriptor) + "/" +
           file.filename().string();
}

// A URI naming the file, for the options only URIs can give.
std::string FileUri(const std::string& path, const char* query) {
    // Bytes with a meaning in a URI are escaped, or a '?' in a folder's name would end the path
    // early: "/a b?.db" with "immutable=1" becomes "file:/a%20b%3F.db?immutable=1".
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// A history is outside input: its schema may hold triggers or views planted to run inside the
// game or to never end, and its columns may name functions with side effects. None of them
// runs, and the file's own structure cannot be written through SQL.
void OpenDefensively(sqlite3* database) {
    const int options[][2] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
    };
    for (const auto& [option, value] : options) {
        // An option this SQLite does not know is an error too, so the open fails instead of going
        // on without it.
        if (const int result = sqlite3_db_config(database, option, value, nullptr);
            result != SQLITE_OK) {
            Fail(database, result);
        }
    }
}

} // namespace

FolderDescriptor::~FolderDescriptor() {
    if (Descriptor >= 0) {
        ::close(Descriptor);
    }
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Access access)
    : folder_(std::make_unique<FolderDescriptor>()), database_(nullptr, sqlite3_close_v2) {
    const std::string path = NameForSqlite(file, *folder_);
    const int flags = access == Access::ReadOnly || access == Access::Unchanging
                          ? SQLITE_OPEN_READONLY
                      : access == Access::ReadWrite ? SQLITE_OPEN_READWRITE
                                                    : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // An unchanging file needs no locks and no log index, so a read-only file system can hold it.
    const std::string name = access == Access::Unchanging ? FileUri(path, "immutable=1") : path;
    sqlite3* database = nullptr;
    const int result =
        sqlite3_open_v2(name.c_str(), &database, flags | SQLITE_OPEN_URI, HistoryVfsName());
    // SQLite usually hands back a connection even when the open fails; owned before the check, it
    // is closed when Fail throws.
    database_.reset(database);
    if (result != SQLITE_OK) {
        Fail(database, result);
    }
    sqlite3_extended_result_codes(database, 1);
    OpenDefensively(database);
}

bool SqliteConnection::ReadOnly() const {
    return sqlite3_db_readonly(database_.get(), "main") == 1;
}

void SqliteConnection::Execute(const std::string& sql) {
    if (const int result = sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr);
        result != SQLITE_OK) {
        Fail(database_.get(), result);
    }
}

void SqliteConnection::RollBack() {
    if (sqlite3_get_autocommit(database_.get()) == 0) {
        sqlite3_exec(database_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool SqliteConnection::TryBeginWrite() {
    const int result = sqlite3_exec(database_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Extended codes keep the primary one in their low byte, so every kind of busy counts:
    // SQLITE_BUSY_RECOVERY, 261, masks to 5, SQLITE_BUSY.
    if ((result & 0xff) == SQLITE_BUSY) {
        return false;
    }
    if (result != SQLITE_OK) {
        Fail(database_.get(), result);
    }
    return true;
}

void SqliteConnection::WatchLog(std::function<void(int logPages)> afterCommit) {
    // A second call frees the earlier callback, whose address SQLite holds until the hook below is
    // set, so no commit may run in between. The callback is called from C code and must not throw.
    logWatch_ = std::make_unique<std::function<void(int)>>(std::move(afterCommit));
    sqlite3_wal_hook(
        database_.get(),
        [](void* watch, sqlite3*, const char*, int logPages) {
            (*static_cast<std::function<void(int)>*>(watch))(logPages);
            return SQLITE_OK;
        },
        logWatch_.get());
}

SqliteConnection::LogProgress SqliteConnection::Checkpoint() {
    LogProgress progress;
    // Success does not mean that all was copied: with 40 pages in the log and 25 copied, 15 still
    // wait, perhaps for a reader. Both counts are -1 when the database is not in write-ahead log
    // mode.
    const int result = sqlite3_wal_checkpoint_v2(database_.get(), "main", SQLITE_CHECKPOINT_PASSIVE,
                                                 &progress.LogPages, &progress.CopiedPages);
    if (result != SQLITE_OK) {
        Fail(database_.get(), result);
    }
    return progress;
}

// Reads the first column of the first row. A NULL there gives 0, while a query without rows
// throws.
std::int64_t SqliteConnection::QueryInteger(const std::string& sql) {
    SqliteStatement statement = Prepare(sql);
    if (!statement.Step()) {
        throw HistoryError("no result from " + sql);
    }
    return statement.Integer(0).value_or(0);
}

std::string SqliteConnection::QueryText(const std::string& sql) {
    SqliteStatement statement = Prepare(sql);
    if (!statement.Step()) {
        throw HistoryError("no result from " + sql);
    }
    return statement.Text(0);
}

} // namespace pokorina
