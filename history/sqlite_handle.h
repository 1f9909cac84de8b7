// Small owners over SQLite's C interface: a connection, a prepared statement and a transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/result.h"

struct sqlite3;
struct sqlite3_stmt;

// What a failed SQLite call means for its caller.
enum class SqlFailure {
  None,
  Damaged,      // SQLITE_CORRUPT or SQLITE_NOTADB: the file is not a sound database
  Unavailable,  // busy, locked, read-only, full, or not to be opened: the database is sound but cannot be used now
};

// A failure's kind and SQLite's own words for it.
struct SqlError {
  SqlFailure kind = SqlFailure::None;
  std::string message;
  bool Failed() const { return kind != SqlFailure::None; }
};

class SqlConnection {
 public:
  // Opens (creating when missing) the database file for reading and writing.
  static std::optional<SqlConnection> Open(const std::filesystem::path& file, SqlError& error);
  SqlConnection(SqlConnection&&) noexcept = default;
  SqlConnection& operator=(SqlConnection&&) noexcept = default;

  // Runs statements that return no rows.
  SqlError Execute(std::string_view sql);
  std::int64_t LastInsertId() const;
  // The error of the last call on this connection, classified.
  SqlError ErrorOf(int code) const;
  sqlite3* Handle() const { return db_.get(); }

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  explicit SqlConnection(sqlite3* db) : db_(db) {}
  std::unique_ptr<sqlite3, Closer> db_;
};

// One prepared statement; parameters are bound by position from 1, columns read from 0.
class SqlStatement {
 public:
  SqlStatement(SqlConnection& connection, std::string_view sql);
  // Whether it could be prepared; the error when not.
  const SqlError& Error() const { return error_; }

  SqlStatement& Bind(int index, std::int64_t value);
  SqlStatement& Bind(int index, std::string_view text);
  SqlStatement& BindNull(int index);
  // Steps once: true while a row is there; false at the end or on an error (then Error() says which).
  bool Step();
  // Steps to the end, for statements without rows; the error, if any.
  SqlError Run();
  // Ready for new bindings and a new run.
  void Reset();

  std::int64_t Integer(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  SqlConnection& connection_;
  std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
  SqlError error_;
};

// BEGIN IMMEDIATE, so that a writer waits for the write lock at once instead of failing half way;
// rolled back unless committed.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection& connection);
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  const SqlError& Error() const { return error_; }
  SqlError Commit();

 private:
  SqlConnection& connection_;
  SqlError error_;
  bool open_ = false;
};
