#include "history/SqliteConnection.h"

#include <sqlite3.h>

#include <utility>

namespace pokorina {

namespace {

[[noreturn]] void Fail(sqlite3* database, int result) {
    // The connection's message is the more precise one when it belongs to this failure.
    const bool sameFailure = database != nullptr && sqlite3_extended_errcode(database) == result;
    throw HistoryError(sameFailure ? sqlite3_errmsg(database) : sqlite3_errstr(result));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* database, const std::string& sql)
    : database_(database), statement_(nullptr, sqlite3_finalize) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                          &statement, nullptr);
    statement_.reset(statement);
    if (result != SQLITE_OK) {
        Fail(database_, result);
    }
}

void SqliteStatement::Bind(int place, std::int64_t value) {
    if (const int result = sqlite3_bind_int64(statement_.get(), place, value);
        result != SQLITE_OK) {
        Fail(database_, result);
    }
}

void SqliteStatement::Bind(int place, const std::string& text) {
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

std::optional<std::int64_t> SqliteStatement::Integer(int column) const {
    if (sqlite3_column_type(statement_.get(), column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement_.get(), column);
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_.get(), column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Access access)
    : database_(nullptr, sqlite3_close_v2) {
    const int flags = access == Access::ReadOnly    ? SQLITE_OPEN_READONLY
                      : access == Access::ReadWrite ? SQLITE_OPEN_READWRITE
                                                    : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &database, flags, nullptr);
    database_.reset(database);
    if (result != SQLITE_OK) {
        Fail(database, result);
    }
    sqlite3_extended_result_codes(database, 1);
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
    if (result == SQLITE_BUSY) {
        return false;
    }
    if (result != SQLITE_OK) {
        Fail(database_.get(), result);
    }
    return true;
}

void SqliteConnection::WatchLog(std::function<void(int logPages)> afterCommit) {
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
    const int result = sqlite3_wal_checkpoint_v2(database_.get(), "main", SQLITE_CHECKPOINT_PASSIVE,
                                                 &progress.LogPages, &progress.CopiedPages);
    if (result != SQLITE_OK) {
        Fail(database_.get(), result);
    }
    return progress;
}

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
