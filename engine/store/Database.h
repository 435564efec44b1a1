#pragma once
// A thin wrapper over one SQLite database file: WAL journal (the browser build: a rollback
// journal), prepared statements with bound parameters (never text pasted into SQL), and
// transactions that roll back unless committed.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Database {
  public:
    // Opens (creating when missing) the file and switches it to WAL (browser build: the rollback
    // journal). Throws DatabaseError.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    class Statement {
      public:
        Statement(Statement&& o) noexcept : db_(o.db_), st_(o.st_) { o.st_ = nullptr; }
        Statement(const Statement&) = delete;
        ~Statement();

        // Parameters are 1-based, as in SQLite.
        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, int64_t value);
        Statement& Bind(int index, double value);
        Statement& BindNull(int index);

        // Runs one step: true when a row is ready to be read.
        bool Step();
        // Runs to completion (for statements without result rows).
        void Run();
        // Makes the statement ready to run again, keeping the bindings.
        void Reset();

        std::string Text(int column) const;  // 0-based
        int64_t Int(int column) const;
        double Real(int column) const;
        bool IsNull(int column) const;

      private:
        friend class Database;
        Statement(sqlite3* db, sqlite3_stmt* st) : db_(db), st_(st) {}
        void Check(int rc, const char* what) const;
        sqlite3* db_;
        sqlite3_stmt* st_;
    };

    // One SQL statement (its text is fixed by the caller; values go through Bind).
    Statement Prepare(std::string_view sql);
    // Runs fixed SQL text, possibly several statements, without parameters.
    void Exec(const char* sql);

    // BEGIN IMMEDIATE on creation; ROLLBACK on destruction unless Commit() ran.
    class Transaction {
      public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        void Commit();

      private:
        Database& db_;
        bool done_ = false;
    };

    const std::string& path() const { return path_; }
    std::string JournalMode();

  private:
    [[noreturn]] void Fail(const std::string& what) const;
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace eng
