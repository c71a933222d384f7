#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/services/Log.h"
#include "platform/store/SqliteDatabase.h"

namespace platform {

namespace {

// SQLite keeps these beside the database; they belong to it and move with it.
constexpr const char* c_CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames the file (and its SQLite companions) to "<name>.corrupt-<UTC time>", numbered when that name
// is taken. Returns the new name, or nothing when the file could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    std::filesystem::path target = WithSuffix(file, stamp);
    for (int n = 1; std::filesystem::exists(target); ++n) {
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    std::error_code code;
    std::filesystem::rename(file, target, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    for (const char* suffix : c_CompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (std::filesystem::exists(companion, code)) {
            std::filesystem::rename(companion, WithSuffix(target, suffix), code);
            if (code) {
                // A stale log left beside a new save would be replayed into it.
                std::filesystem::remove(companion, code);
            }
        }
    }
    return target;
}

// quick_check lists problems over several lines under a heading; the first one is enough to say.
std::string FirstProblem(const std::string& verdict) {
    std::size_t begin = 0;
    while (begin < verdict.size()) {
        std::size_t end = verdict.find('\n', begin);
        if (end == std::string::npos) {
            end = verdict.size();
        }
        const std::string line = verdict.substr(begin, end - begin);
        if (!line.empty() && line.rfind("***", 0) != 0) {
            return line;
        }
        begin = end + 1;
    }
    return "database disk image is malformed";
}

bool IsDamage(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN ||
           code == SQLITE_ERROR || code == SQLITE_MISMATCH || code == SQLITE_FORMAT;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : m_File(std::move(file)) {
    if (!m_File.empty()) {
        Open();
    }
}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Open() {
    const std::string name = m_File.string();
    std::error_code code;
    const bool existed = std::filesystem::exists(m_File, code);
    if (!existed && m_File.has_parent_path()) {
        std::filesystem::create_directories(m_File.parent_path(), code);
    }
    const std::optional<OpenProblem> problem = TryOpen();
    if (!problem) {
        return;
    }
    if (!existed || !problem->damaged) {
        Log::Error(name + ": " + problem->what + "; progress will not be saved");
        return;
    }
    std::string moveError;
    const std::optional<std::filesystem::path> movedTo = MoveAside(m_File, moveError);
    if (!movedTo) {
        Log::Error(name + ": " + problem->what + "; could not move it aside (" + moveError +
                   "), so progress will not be saved");
        return;
    }
    const std::string moved = movedTo->filename().string();
    if (const std::optional<OpenProblem> fresh = TryOpen()) {
        Log::Error(name + ": " + problem->what + "; moved it aside as " + moved +
                   ", but a new save cannot be made (" + fresh->what + "), so progress will not be saved");
        return;
    }
    Log::Error(name + ": " + problem->what + "; moved it aside as " + moved + " and started from defaults");
}

std::optional<KeyValueStore::OpenProblem> KeyValueStore::TryOpen() {
    auto database = std::make_unique<SqliteDatabase>(m_File);
    const auto failure = [&database]() {
        return OpenProblem{database->errorMessage(), IsDamage(database->errorCode())};
    };
    if (!database->isOpen() || !database->Execute("PRAGMA busy_timeout = 1000")) {
        return failure();
    }
    {
        // Checked before anything is written, so a file that is not ours is moved aside as it was.
        SqliteStatement check = database->Prepare("PRAGMA quick_check(1)");
        if (!check.valid() || check.Step() != SQLITE_ROW) {
            return failure();
        }
        const std::string verdict = check.ColumnText(0);
        if (verdict != "ok") {
            return OpenProblem{"the save is damaged (" + FirstProblem(verdict) + ")", true};
        }
    }
    std::map<std::string, Value, std::less<>> values;
    {
        SqliteStatement table =
            database->Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'");
        if (!table.valid()) {
            return failure();
        }
        const int found = table.Step();
        if (found == SQLITE_ROW) {
            if (const std::optional<OpenProblem> problem = LoadValues(*database, values)) {
                return problem;
            }
        } else if (found != SQLITE_DONE) {
            return failure();
        }
    }
    // WAL with full sync: a commit is on disk when Save() returns, and a kill at any moment leaves
    // either the previous save or the new one, never a mix.
    if (!database->Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")) {
        return failure();
    }
    m_Database = std::move(database);
    m_Values = std::move(values);
    return std::nullopt;
}

std::optional<KeyValueStore::OpenProblem> KeyValueStore::LoadValues(
    SqliteDatabase& database, std::map<std::string, Value, std::less<>>& values) {
    SqliteStatement rows = database.Prepare("SELECT key, value FROM kv");
    if (!rows.valid()) {
        return OpenProblem{database.errorMessage(), true};
    }
    int step = SQLITE_ROW;
    while ((step = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.ColumnText(0);
        switch (rows.ColumnType(1)) {
            case SQLITE_INTEGER: {
                const std::int64_t value = rows.ColumnInt(1);
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                    values.emplace(std::move(key), static_cast<int>(value));
                    continue;
                }
                break;
            }
            case SQLITE_FLOAT:
                values.emplace(std::move(key), static_cast<float>(rows.ColumnDouble(1)));
                continue;
            case SQLITE_TEXT:
                values.emplace(std::move(key), rows.ColumnText(1));
                continue;
            default:
                break;
        }
        // Left in the file untouched, so nothing is lost; the game sees the key as absent.
        Log::Error(m_File.string() + ": \"" + key + "\" holds no int, float or text; reading it as absent");
    }
    if (step != SQLITE_DONE) {
        return OpenProblem{database.errorMessage(), IsDamage(database.errorCode())};
    }
    return std::nullopt;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return m_Values.find(key) != m_Values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = m_Values.find(key);
    if (found != m_Values.end()) {
        m_Values.erase(found);
        m_Changed.emplace(key);
    }
}

template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
    const auto found = m_Values.find(key);
    return found != m_Values.end() ? std::get_if<T>(&found->second) : nullptr;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void KeyValueStore::Set(std::string_view key, Value value) {
    const auto found = m_Values.find(key);
    if (found != m_Values.end()) {
        found->second = std::move(value);
    } else {
        m_Values.emplace(std::string(key), std::move(value));
    }
    m_Changed.emplace(key);
}

bool KeyValueStore::Save() {
    if (!m_Database) {
        // Nothing to write to: fine for a memory store, a failure when the file could not be opened
        // (already reported when it was opened).
        m_Changed.clear();
        return m_File.empty();
    }
    if (m_Changed.empty()) {
        return true;
    }
    if (const std::optional<std::string> what = WriteChanges()) {
        m_Database->Execute("ROLLBACK");
        Log::Error(m_File.string() + ": could not save (" + *what +
                   "); the changes are kept for the next save");
        return false;
    }
    m_Changed.clear();
    return true;
}

std::optional<std::string> KeyValueStore::WriteChanges() {
    if (!m_Database->Execute("BEGIN IMMEDIATE")) {
        return m_Database->errorMessage();
    }
    SqliteStatement upsert = m_Database->Prepare("INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)");
    SqliteStatement erase = m_Database->Prepare("DELETE FROM kv WHERE key = ?1");
    if (!upsert.valid() || !erase.valid()) {
        return m_Database->errorMessage();
    }
    for (const std::string& key : m_Changed) {
        const auto found = m_Values.find(key);
        SqliteStatement& statement = found != m_Values.end() ? upsert : erase;
        statement.Bind(1, key);
        if (found != m_Values.end()) {
            std::visit(
                [&statement](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, int>) {
                        statement.Bind(2, std::int64_t{value});
                    } else if constexpr (std::is_same_v<T, float>) {
                        statement.Bind(2, static_cast<double>(value));
                    } else {
                        statement.Bind(2, std::string_view(value));
                    }
                },
                found->second);
        }
        if (statement.Step() != SQLITE_DONE) {
            return m_Database->errorMessage();
        }
        statement.Reset();
    }
    if (!m_Database->Execute("COMMIT")) {
        return m_Database->errorMessage();
    }
    return std::nullopt;
}

}  // namespace platform
