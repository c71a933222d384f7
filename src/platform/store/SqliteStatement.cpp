/*
 * Runs one prepared statement through its life: bind, step, read columns while a row is current,
 * then reset for another run. SQLite counts parameters from 1 but columns from 0.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

namespace platform {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // The length is passed, so `sql` needs no terminating zero. Only the first statement in it is
    // compiled.
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) ==
        SQLITE_OK) {
        m_Statement.reset(statement);
    } else {
        sqlite3_finalize(statement);
    }
}

void SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_Statement.get(), index, value);
}

void SqliteStatement::Bind(int index, double value) {
    sqlite3_bind_double(m_Statement.get(), index, value);
}

void SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before Step().
    sqlite3_bind_text(m_Statement.get(), index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

int SqliteStatement::Step() {
    return sqlite3_step(m_Statement.get());
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_Statement.get());
    // A reset alone keeps the old bindings; once cleared, a parameter that is not bound again
    // reads as NULL.
    sqlite3_clear_bindings(m_Statement.get());
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(m_Statement.get(), column);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(m_Statement.get(), column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(m_Statement.get(), column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(m_Statement.get(), column);
    // Asked after the text, because that call may convert the value, and this gives the converted
    // length.
    const int size = sqlite3_column_bytes(m_Statement.get(), column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                           : std::string();
}

}  // namespace platform
