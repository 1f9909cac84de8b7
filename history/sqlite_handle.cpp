// The owners over SQLite's C interface, and what its result codes mean to us.
#include "history/sqlite_handle.h"

#include <sqlite3.h>

namespace {

SqlFailure KindOf(int code) {
  // Extended result codes keep the primary code in the low byte, so masking maps each one back to
  // the primary code.
  switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return SqlFailure::None;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return SqlFailure::Damaged;
    default:
      return SqlFailure::Unavailable;
  }
}

}  // namespace

void SqlConnection::Closer::operator()(sqlite3* db) const { (void)sqlite3_close_v2(db); }

std::optional<SqlConnection> SqlConnection::Open(const std::filesystem::path& file, SqlError& error) {
  sqlite3* db = nullptr;
  const int code =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // sqlite3_open_v2 can return a handle even when it fails; wrapping it before the check lets the
  // Closer free it.
  SqlConnection connection(db);  // owns it even when the open failed
  if (code != SQLITE_OK) {
    // A failed open whose code would classify as None still reports Unavailable; the text comes
    // from the handle when there is one, else from the code.
    error = {KindOf(code) == SqlFailure::None ? SqlFailure::Unavailable : KindOf(code),
             db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
    return std::nullopt;
  }
  // Extended codes are turned on here; KindOf masks them back to the primary code.
  sqlite3_extended_result_codes(db, 1);
  return connection;
}

SqlError SqlConnection::ErrorOf(int code) const {
  const SqlFailure kind = KindOf(code);
  if (kind == SqlFailure::None) return {};
  // sqlite3_errmsg reports the connection's latest error, so this must run before any later call
  // on the connection replaces it.
  return {kind, sqlite3_errmsg(db_.get())};
}

SqlError SqlConnection::Execute(std::string_view sql) {
  // sqlite3_exec needs text ending in a NUL, which a string_view need not have; it runs each
  // statement of the text in turn, which lets a migration hold several.
  const std::string text(sql);
  return ErrorOf(sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, nullptr));
}

std::int64_t SqlConnection::LastInsertId() const { return sqlite3_last_insert_rowid(db_.get()); }

void SqlStatement::Finalizer::operator()(sqlite3_stmt* statement) const { (void)sqlite3_finalize(statement); }

SqlStatement::SqlStatement(SqlConnection& connection, std::string_view sql) : connection_(connection) {
  sqlite3_stmt* statement = nullptr;
  // Only the first statement of the text is compiled; empty text gives no statement and no error,
  // and Step then returns false.
  const int code =
      sqlite3_prepare_v2(connection.Handle(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  statement_.reset(statement);
  error_ = connection.ErrorOf(code);
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
  // On a statement that failed to prepare, binding does nothing, and the prepare error stays in
  // error_.
  if (statement_) (void)sqlite3_bind_int64(statement_.get(), index, value);
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
  if (statement_) {
    (void)sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  return *this;
}

SqlStatement& SqlStatement::BindNull(int index) {
  if (statement_) (void)sqlite3_bind_null(statement_.get(), index);
  return *this;
}

bool SqlStatement::Step() {
  // After a failure Step returns false without calling SQLite, so error_ keeps the first error
  // until Reset.
  if (!statement_ || error_.Failed()) return false;
  const int code = sqlite3_step(statement_.get());
  if (code == SQLITE_ROW) return true;
  // SQLITE_DONE classifies as None, so reaching the last row leaves no error.
  error_ = connection_.ErrorOf(code);
  return false;
}

SqlError SqlStatement::Run() {
  while (Step()) {
  }
  return error_;
}

void SqlStatement::Reset() {
  // A statement that failed to prepare returns here, so its error is kept.
  if (!statement_) return;
  (void)sqlite3_reset(statement_.get());
  (void)sqlite3_clear_bindings(statement_.get());
  error_ = {};
}

std::int64_t SqlStatement::Integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }

std::string SqlStatement::Text(int column) const {
  const auto* text = sqlite3_column_text(statement_.get(), column);
  // NULL reads as an empty string; IsNull tells the two apart.
  if (text == nullptr) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

bool SqlStatement::IsNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }

SqlTransaction::SqlTransaction(SqlConnection& connection) : connection_(connection) {
  // When BEGIN fails, open_ stays false, so the destructor issues no ROLLBACK.
  error_ = connection_.Execute("BEGIN IMMEDIATE");
  open_ = !error_.Failed();
}

SqlTransaction::~SqlTransaction() {
  if (open_) (void)connection_.Execute("ROLLBACK");
}

SqlError SqlTransaction::Commit() {
  if (!open_) return error_;
  error_ = connection_.Execute("COMMIT");
  // A failed COMMIT (busy) leaves the transaction open; the destructor rolls it back.
  open_ = error_.Failed();
  return error_;
}
