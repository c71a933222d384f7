#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One prepared SQLite statement, finalised when it goes out of scope. Must not outlive its database.
class SqliteStatement {
public:
    // Prepares `sql`; on failure the statement is invalid and the database holds the error message.
    SqliteStatement(sqlite3* database, std::string_view sql);

    bool valid() const { return m_Statement != nullptr; }

    void Bind(int index, std::int64_t value);
    void Bind(int index, double value);
    void Bind(int index, std::string_view value);

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, or an error code.
    int Step();
    // Ready to run again with new bindings.
    void Reset();

    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> m_Statement;
};

}  // namespace platform
