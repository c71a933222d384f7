#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/SqliteStatement.h"

struct sqlite3;

namespace platform {

// One open SQLite connection, closed when it goes out of scope.
class SqliteDatabase {
public:
    // Opens or creates the file. Check isOpen(); on failure errorMessage() says why.
    explicit SqliteDatabase(const std::filesystem::path& file);

    bool isOpen() const { return m_Open; }

    // Runs one or more statements, ignoring any rows. False on failure (see errorMessage()).
    bool Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);

    // The SQLite result code and message of the last failed call.
    int errorCode() const;
    std::string errorMessage() const;

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    std::unique_ptr<sqlite3, Closer> m_Database;
    bool m_Open = false;
};

}  // namespace platform
