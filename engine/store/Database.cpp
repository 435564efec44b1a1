/*
 * Wraps a SQLite connection so that failures surface as DatabaseError, apart from a failing
 * rollback, which is swallowed. The constructor opens the file and sets its journal and sync
 * modes; Prepare() then hands out statements that own their SQLite handle and finalize it when
 * destroyed. A statement is bound, stepped and read in that order, and needs Reset() before it is
 * bound again. A Transaction brackets several such statements and undoes them unless Commit()
 * succeeds.
 */
#include "engine/store/Database.h"

#include <sqlite3.h>

#include "engine/store/WriteFaultVfs.h"

namespace eng {

Database::Database(const std::string& path) : path_(path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             WriteFaultVfs::Name());
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that carries the message and must be closed;
        // it is null when SQLite could not allocate one.
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open " + path + ": " + msg);
    }
    try {
        // A lock held by another connection is retried for up to two seconds before the call fails
        // as busy.
        sqlite3_busy_timeout(db_, 2000);
        sqlite3_extended_result_codes(db_, 1);
#ifdef __EMSCRIPTEN__
        // A browser's file system has no shared memory for the WAL index, and the page copies the
        // file to lasting storage only between transactions: the rollback journal serves there.
        Exec("PRAGMA journal_mode=DELETE;");
#else
        if (JournalMode() != "wal") Fail("cannot switch to WAL journal");
#endif
        // NORMAL keeps every commit atomic; only the last ones may be lost on power loss.
        Exec("PRAGMA synchronous=NORMAL;");
    } catch (...) {
        // No destructor runs for a constructor that throws: the handle is closed here.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

Database::~Database() {
    // The v2 close waits for statements that are still open, so one that outlives this object can
    // still be finalized.
    sqlite3_close_v2(db_);
}

void Database::Fail(const std::string& what) const {
    throw DatabaseError(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

std::string Database::JournalMode() {
    // This asks for WAL and returns the answer, so a call can change the mode and is more than a
    // query.
    Statement s = Prepare("PRAGMA journal_mode=WAL;");
    return s.Step() ? s.Text(0) : std::string();
}

Database::Statement Database::Prepare(std::string_view sql) {
    sqlite3_stmt* st = nullptr;
    // The length is passed because a string_view need not end in a zero byte. SQLite compiles just
    // the first statement of the text.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
        Fail("cannot prepare \"" + std::string(sql) + "\"");
    return Statement(db_, st);
}

void Database::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        // The message belongs to SQLite, so it is copied above before being freed.
        sqlite3_free(err);
        throw DatabaseError(path_ + ": " + msg);
    }
}

Database::Statement::~Statement() {
    // Finalizing null does nothing, which is what makes a moved-from statement harmless here.
    sqlite3_finalize(st_);
}

void Database::Statement::Check(int rc, const char* what) const {
    if (rc != SQLITE_OK) throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

Database::Statement& Database::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before
    // Step().
    Check(sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}
Database::Statement& Database::Statement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(st_, index, value), "bind");
    return *this;
}
Database::Statement& Database::Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(st_, index, value), "bind");
    return *this;
}
Database::Statement& Database::Statement::BindNull(int index) {
    Check(sqlite3_bind_null(st_, index), "bind");
    return *this;
}

bool Database::Statement::Step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(std::string("step: ") + sqlite3_errmsg(db_));
}

void Database::Statement::Run() {
    while (Step()) {
    }
}

void Database::Statement::Reset() {
    // The result is ignored because it repeats the error of the last step, which Step() has
    // already thrown.
    sqlite3_reset(st_);
}

std::string Database::Statement::Text(int column) const {
    const unsigned char* t = sqlite3_column_text(st_, column);
    // The byte count is asked for after the text, since fetching the text may convert the value.
    // NULL becomes an empty string; use IsNull() to tell them apart.
    int n = sqlite3_column_bytes(st_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
}
int64_t Database::Statement::Int(int column) const {
    return sqlite3_column_int64(st_, column);
}
double Database::Statement::Real(int column) const {
    return sqlite3_column_double(st_, column);
}
bool Database::Statement::IsNull(int column) const {
    return sqlite3_column_type(st_, column) == SQLITE_NULL;
}

Database::Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock now, so a competing writer is met here and not halfway
    // through the changes.
    db_.Exec("BEGIN IMMEDIATE;");
}

Database::Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.Exec("ROLLBACK;");
    } catch (...) {
        // A failed rollback leaves SQLite to undo the open transaction when the file is next opened.
    }
}

void Database::Transaction::Commit() {
    db_.Exec("COMMIT;");
    // Set after COMMIT succeeds: if that throws, the destructor still rolls back.
    done_ = true;
}

}  // namespace eng
