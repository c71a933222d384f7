/*
 * Holds one SQLite connection open for the store. SQL runs through the handle, and SQLite keeps
 * the error state on it.
 */
#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

namespace platform {

void SqliteDatabase::Closer::operator()(sqlite3* database) const {
    // The v2 close accepts statements not yet finalised: the connection lingers until the last one
    // is.
    sqlite3_close_v2(database);
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    sqlite3* database = nullptr;
    // The handle comes back even on failure, holding the error message, and must be closed.
    const int result =
        sqlite3_open_v2(file.string().c_str(), &database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_Database.reset(database);
    m_Open = result == SQLITE_OK;
}

bool SqliteDatabase::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    return sqlite3_exec(m_Database.get(), text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    return SqliteStatement(m_Database.get(), sql);
}

int SqliteDatabase::errorCode() const {
    // The handle is null only when SQLite could not allocate it, hence out of memory.
    return m_Database ? sqlite3_errcode(m_Database.get()) : SQLITE_NOMEM;
}

std::string SqliteDatabase::errorMessage() const {
    return m_Database ? sqlite3_errmsg(m_Database.get()) : sqlite3_errstr(SQLITE_NOMEM);
}

}  // namespace platform
