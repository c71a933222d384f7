/*
 * Keeps game progress in memory as typed values and mirrors it to one SQLite file. Opening checks
 * the file, loads its rows into m_Values and, if the file is bad, moves it aside and tries once
 * more with a new one. Reads and writes then touch only m_Values, while m_Changed collects the
 * keys that the next Save() or SaveAtExit() must write in a single transaction. m_AsLoaded and
 * m_Reported follow each key's history, and a write or delete clears both for that key. Without an
 * open database the store still works, but nothing reaches the disk.
 */
#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "platform/store/BrowserStorage.h"
#include "platform/store/SqliteDatabase.h"

namespace platform {

namespace {

// SQLite keeps these beside the database; they belong to it and move with it.
constexpr const char* c_CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// The stamp has no colons, which Windows forbids in file names. With a four-digit year it takes 16
// characters and a terminator, well within the 32-byte buffer.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
#ifdef _WIN32
    // The Windows function takes the result first and the time second, the reverse of gmtime_r.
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
    // The first free name wins: the plain stamp, then the stamp with "-1", then "-2". Two files
    // moved within the same second therefore don't overwrite each other.
    for (int n = 1; std::filesystem::exists(target); ++n) {
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    // The database goes first: if it cannot be renamed, its companions have not been touched and
    // still match it.
    std::error_code code;
    std::filesystem::rename(file, target, code);
    if (code) {
        error = code.message();
        return std::nullopt;
    }
    // Each companion takes the new database name plus its own suffix, since SQLite finds a log by
    // that name. The log may hold commits not yet copied into the main file.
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

// integrity_check lists problems over several lines under a heading; the first one is enough to say.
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

// SQLite read the file and found it is not a sound database. Everything else (cannot open, no
// permission, a companion file it cannot use, a full disk, another program holding it) says nothing
// about the file itself.
bool IsDamage(int code) {
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Statements about the shape of the save (its tables and columns) fail with SQLITE_ERROR on a
// database that is not ours; the other codes are the file's conditions as above.
bool IsForeign(int code) {
    return code == SQLITE_ERROR || IsDamage(code);
}

// Stream formatting keeps six significant digits, so 1.5 reads "1.5" and 16777216 reads
// "1.67772e+07". That is fine for messages, but stored values must not pass through here.
std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

template <class T>
std::string KindName() {
    if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else {
        return "text";
    }
}

template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, int>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return NumberText(value);
    } else {
        return "\"" + LogText::Printable(value) + "\"";
    }
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : m_File(std::move(file)) {
    if (!m_File.empty()) {
        Open();
    }
}

// Defined here because the header only forward-declares SqliteDatabase, and unique_ptr needs the
// complete type to delete it.
KeyValueStore::~KeyValueStore() = default;

// Makes at most two attempts. Every path that gives up leaves m_Database null, which is how
// persistent() and Write() know that the store is in memory only.
void KeyValueStore::Open() {
    const std::string name = m_File.string();
    std::error_code code;
    // Asked before TryOpen(), because opening creates a missing file and the answer would then be
    // yes either way. If the question itself fails, the result is false and the file is left where
    // it is.
    const bool existed = std::filesystem::exists(m_File, code);
    // SQLite creates a missing file but not the folders above it. An error here is not reported,
    // as the open that follows fails and says why.
    if (!existed && m_File.has_parent_path()) {
        std::filesystem::create_directories(m_File.parent_path(), code);
    }
    const std::optional<OpenProblem> problem = TryOpen();
    if (!problem) {
        return;
    }
    // Only a file that was there before and is itself bad may be moved. A locked or unreadable one
    // could hold good progress, so it stays in place.
    if (!existed || !problem->damaged) {
        Log::Error(name + ": " + problem->what + "; progress will not be saved");
        return;
    }
    std::string moveError;
    // The failed attempt's connection was local to TryOpen() and is closed by now, so this process
    // no longer holds the file open while it is renamed.
    const std::optional<std::filesystem::path> movedTo = MoveAside(m_File, moveError);
    if (!movedTo) {
        Log::Error(name + ": " + problem->what + "; could not move it aside (" + moveError +
                   "), so progress will not be saved");
        return;
    }
    const std::string moved = movedTo->filename().string();
    // The path is free again, so this attempt creates an empty database. The error of the first
    // attempt is still the one reported first, since it explains why progress is gone.
    if (const std::optional<OpenProblem> fresh = TryOpen()) {
        Log::Error(name + ": " + problem->what + "; moved it aside as " + moved +
                   ", but a new save cannot be made (" + fresh->what + "), so progress will not be saved");
        return;
    }
    Log::Error(name + ": " + problem->what + "; moved it aside as " + moved + " and started from defaults");
}

// Works on a local connection and a local map, and hands them to the members only at the very end.
// A failure at any step closes the connection and leaves the store unchanged, so Open() can call
// this again.
std::optional<KeyValueStore::OpenProblem> KeyValueStore::TryOpen() {
    auto database = std::make_unique<SqliteDatabase>(m_File);
    const auto failure = [&database](bool schemaStatement = false) {
        const int code = database->errorCode();
        return OpenProblem{database->errorMessage(), schemaStatement ? IsForeign(code) : IsDamage(code)};
    };
    // The timeout is set first so that the later statements wait up to a second for another
    // program's lock before they fail.
    if (!database->isOpen() || !database->Execute("PRAGMA busy_timeout = 1000")) {
        return failure();
    }
    // Everything is checked before anything is written, so a file that is not a sound save is moved
    // aside as it was. The full check costs little on a file this small.
    {
        SqliteStatement check = database->Prepare("PRAGMA integrity_check(1)");
        if (!check.valid() || check.Step() != SQLITE_ROW) {
            return failure();
        }
        const std::string verdict = check.ColumnText(0);
        // A sound database answers with the single row "ok"; any other text describes a problem.
        if (verdict != "ok") {
            return OpenProblem{"the save is damaged (" + FirstProblem(verdict) + ")", true};
        }
    }
    if (const std::optional<OpenProblem> problem = CheckWholePages(*database)) {
        return problem;
    }
    std::map<std::string, Value, std::less<>> values;
    {
        // Our schema is the one "kv" table; a database holding other things and no "kv" is someone
        // else's, and writing into it would mix our keys into their data.
        SqliteStatement schema = database->Prepare(
            "SELECT count(*), count(CASE WHEN name = 'kv' THEN 1 END) FROM sqlite_master "
            "WHERE name NOT LIKE 'sqlite_%'");
        if (!schema.valid() || schema.Step() != SQLITE_ROW) {
            return failure();
        }
        // The second count skips the NULLs that CASE gives for other names. A new file yields 0
        // and 0 and is accepted, a database with three tables and no "kv" yields 3 and 0 and is
        // refused, and one with "kv" beside other tables is accepted.
        const std::int64_t objects = schema.ColumnInt(0);
        const bool hasKv = schema.ColumnInt(1) > 0;
        if (!hasKv && objects > 0) {
            return OpenProblem{"it is not a save (a database with no \"kv\" table)", true};
        }
        if (hasKv) {
            if (const std::optional<OpenProblem> problem = LoadValues(*database, values)) {
                return problem;
            }
        }
    }
    // WAL with full sync: a commit is on disk when Save() returns, and a kill at any moment leaves
    // either the previous save or the new one, never a mix.
    if (!database->Execute(
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")) {
        return failure();
    }
    // From here the store is persistent. Nothing after this point can report a problem, so the
    // connection and the values are adopted together.
    m_Database = std::move(database);
    m_Values = std::move(values);
    for (const auto& [key, value] : m_Values) {
        m_AsLoaded.insert(key);
    }
    return std::nullopt;
}

std::optional<KeyValueStore::OpenProblem> KeyValueStore::CheckWholePages(SqliteDatabase& database) const {
    // SQLite writes whole pages only, so a file that ends inside one was cut short: the integrity check
    // reads the missing bytes as zeros and may find nothing wrong, while a key has lost its end.
    SqliteStatement pageSize = database.Prepare("PRAGMA page_size");
    if (!pageSize.valid() || pageSize.Step() != SQLITE_ROW) {
        return OpenProblem{database.errorMessage(), IsDamage(database.errorCode())};
    }
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(m_File, code);
    const std::int64_t page = pageSize.ColumnInt(0);
    // With pages of 4096 bytes, a file of 10000 leaves a remainder of 1808 and is damaged, while
    // 8192 or an empty new file leaves 0 and passes. If the size cannot be read, the check is
    // skipped rather than blaming the file.
    if (!code && page > 0 && size % static_cast<std::uintmax_t>(page) != 0) {
        return OpenProblem{"the save is damaged (it ends inside a page: " + std::to_string(size) +
                               " bytes in pages of " + std::to_string(page) + ")",
                           true};
    }
    return std::nullopt;
}

std::optional<KeyValueStore::OpenProblem> KeyValueStore::LoadValues(
    SqliteDatabase& database, std::map<std::string, Value, std::less<>>& values) {
    SqliteStatement rows = database.Prepare("SELECT key, value FROM kv");
    // A "kv" table without these columns fails here with SQLITE_ERROR, which IsForeign counts as a
    // file that is not a save.
    if (!rows.valid()) {
        return OpenProblem{database.errorMessage(), IsForeign(database.errorCode())};
    }
    int step = SQLITE_ROW;
    while ((step = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.ColumnText(0);
        // The value column is declared without a type, so SQLite keeps each value's own storage
        // class. That is what lets an int and a float come back as different kinds.
        switch (rows.ColumnType(1)) {
            case SQLITE_INTEGER: {
                const std::int64_t value = rows.ColumnInt(1);
                // 5 becomes an int, while 2147483648 is one past the largest and becomes Unusable
                // with its number kept, so GetNumber() can still return it.
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                    values.emplace(std::move(key), static_cast<int>(value));
                } else {
                    values.emplace(std::move(key),
                                   Unusable{"the integer " + std::to_string(value) + ", beyond an int",
                                            static_cast<double>(value)});
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double value = rows.ColumnDouble(1);
                // The range is checked before the cast, because casting a double beyond float's
                // range is undefined. 1e39 is finite but too large, so it is kept as Unusable with
                // its number; a NaN is kept without one.
                if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) {
                    values.emplace(std::move(key), static_cast<float>(value));
                } else {
                    values.emplace(std::move(key),
                                   Unusable{"the number " + NumberText(value) + ", beyond a float",
                                            std::isnan(value) ? std::nullopt : std::optional<double>(value)});
                }
                break;
            }
            case SQLITE_TEXT:
                values.emplace(std::move(key), rows.ColumnText(1));
                break;
            case SQLITE_BLOB:
                values.emplace(std::move(key), Unusable{"a blob"});
                break;
            default:
                values.emplace(std::move(key), Unusable{"no value (NULL)"});
                break;
        }
    }
    // The loop also ends on an error. The rows read so far are then dropped, because TryOpen()
    // returns before adopting the map, and a partial load never passes for the whole save.
    if (step != SQLITE_DONE) {
        return OpenProblem{database.errorMessage(), IsDamage(database.errorCode())};
    }
    return std::nullopt;
}

// True for an unusable value as well; the overload with a kind is the one that tests whether it
// can be read.
bool KeyValueStore::HasKey(std::string_view key) const {
    return m_Values.find(key) != m_Values.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = m_Values.find(key);
    // Deleting an absent key records no change, so it does not cause a write at the next save.
    if (found != m_Values.end()) {
        m_Values.erase(found);
        m_Changed.emplace(key);
        MarkWritten(key);
    }
}

// The pointer leads into m_Values and holds only until the key is overwritten or deleted, so the
// getters copy the value at once.
template <class T>
const T* KeyValueStore::Find(std::string_view key, std::string_view readAs) const {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return nullptr;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return value;
    }
    // Asking for an int where the text "x" is stored warns: holds the text "x" where an int is
    // kept; reading it as 0. For an unusable value the middle part is left out, as no kind would
    // fit.
    const std::string kept = std::string(std::is_same_v<T, int> ? "an " : "a ") + KindName<T>();
    const bool unusable = std::holds_alternative<Unusable>(found->second);
    ReportBadValue(key, "holds " + Describe(key) + (unusable ? "" : " where " + kept + " is kept") +
                            "; reading " + std::string(readAs));
    return nullptr;
}

std::optional<KeyValueStore::Kind> KeyValueStore::KindOf(std::string_view key) const {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return std::nullopt;
    }
    // The numbers follow the order of types in Value, so reordering that variant means changing
    // these cases too. Index 3 is Unusable, which has no kind.
    switch (found->second.index()) {
        case 0:
            return Kind::Int;
        case 1:
            return Kind::Float;
        case 2:
            return Kind::Text;
        default:
            return std::nullopt;
    }
}

std::optional<double> KeyValueStore::GetNumber(std::string_view key) const {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& value) -> std::optional<double> {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, Unusable>) {
                return value.number;
            } else if constexpr (std::is_same_v<V, std::string>) {
                return std::nullopt;
            } else {
                return static_cast<double>(value);
            }
        },
        found->second);
}

std::string KeyValueStore::Describe(std::string_view key) const {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        return "nothing";
    }
    return std::visit(
        [](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, Unusable>) {
                return value.what;
            } else {
                return "the " + KindName<V>() + " " + ValueText(value);
            }
        },
        found->second);
}

bool KeyValueStore::IsAsLoaded(std::string_view key) const {
    return m_AsLoaded.find(key) != m_AsLoaded.end();
}

void KeyValueStore::ReportBadValue(std::string_view key, std::string_view what) const {
    // emplace() reports whether the key was new, so a value read every frame warns once.
    // MarkWritten() removes the key, which allows a new warning.
    if (m_Reported.emplace(key).second) {
        Log::Warning((m_File.empty() ? std::string("the save") : m_File.string()) + ": \"" +
                     LogText::Printable(key) + "\" " + std::string(what));
    }
}

bool KeyValueStore::HasKey(std::string_view key, Kind kind) const {
    switch (kind) {
        case Kind::Int:
            return Find<int>(key, "the default") != nullptr;
        case Kind::Float:
            return Find<float>(key, "the default") != nullptr;
        case Kind::Text:
            break;
    }
    return Find<std::string>(key, "the default") != nullptr;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key, "it as " + ValueText(defaultValue));
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key, "it as " + ValueText(defaultValue));
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string fallback(defaultValue);
    const std::string* value = Find<std::string>(key, "it as " + ValueText(fallback));
    return value != nullptr ? *value : fallback;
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

// Replaces the value whatever its kind was. Only the key goes into m_Changed, so ten writes
// between two saves become one row holding the latest value. Writing an equal value still counts
// as a change.
void KeyValueStore::Set(std::string_view key, Value value) {
    const auto found = m_Values.find(key);
    if (found != m_Values.end()) {
        found->second = std::move(value);
    } else {
        m_Values.emplace(std::string(key), std::move(value));
    }
    m_Changed.emplace(key);
    MarkWritten(key);
}

void KeyValueStore::MarkWritten(std::string_view key) {
    const auto found = m_Reported.find(key);
    if (found != m_Reported.end()) {
        m_Reported.erase(found);
    }
    const auto loaded = m_AsLoaded.find(key);
    if (loaded != m_AsLoaded.end()) {
        m_AsLoaded.erase(loaded);
    }
}

bool KeyValueStore::Save() {
    return Write("trying again at the next save", false);
}

bool KeyValueStore::SaveAtExit() {
    return Write("progress was not saved", true);
}

bool KeyValueStore::Write(std::string_view consequence, bool alwaysReport) {
    if (!m_Database) {
        // Nothing to write to: fine for a memory store, a failure when the file could not be opened
        // (reported when it was opened).
        m_Changed.clear();
        // True for a store that was given no path, false for one whose file could not be opened.
        return m_File.empty();
    }
    if (m_Changed.empty()) {
        return true;
    }
    if (const std::optional<std::string> what = WriteChanges()) {
        // Ends the transaction so that the next save can begin a new one. The message was copied
        // before this call, which could replace it; if BEGIN itself failed there is nothing to
        // roll back, and the result is ignored.
        m_Database->Execute("ROLLBACK");
        if (alwaysReport || !m_SaveFailureReported) {
            Log::Error(m_File.string() + ": could not save (" + *what + "); " + std::string(consequence));
        }
        // With Save(), the first failure is logged, further ones are silent, and a success clears
        // the flag so that a later failure is logged again. m_Changed is kept, so the next attempt
        // repeats the same keys with their current values.
        m_SaveFailureReported = true;
        return false;
    }
    m_Changed.clear();
    m_SaveFailureReported = false;
    // Runs after the commit, so the copied folder already contains the new save.
    BrowserStorage::Persist();
    return true;
}

std::optional<std::string> KeyValueStore::WriteChanges() {
    // IMMEDIATE takes the write lock now, so another program's lock shows up here, before any row
    // has been written.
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
        // What m_Values holds now decides the action, not the order of past calls. After setting
        // "a" and deleting "b", "a" is upserted and "b" erased; a key that was set and then
        // deleted is erased even if the file never had it.
        SqliteStatement& statement = found != m_Values.end() ? upsert : erase;
        statement.Bind(1, key);
        if (found != m_Values.end()) {
            std::visit(
                [&statement](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, int>) {
                        statement.Bind(2, std::int64_t{value});
                    } else if constexpr (std::is_same_v<T, float>) {
                        // Each float fits a double exactly, so the cast back in LoadValues() gives
                        // the same float.
                        statement.Bind(2, static_cast<double>(value));
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        statement.Bind(2, std::string_view(value));
                    }
                    // An unusable value is never changed: only the game's writes are.
                },
                found->second);
        }
        // Neither statement returns rows, so DONE is the only success.
        if (statement.Step() != SQLITE_DONE) {
            return m_Database->errorMessage();
        }
        // SQLite refuses new bindings on a statement that has been stepped but not reset, so the
        // next key using it would fail without this.
        statement.Reset();
    }
    if (!m_Database->Execute("COMMIT")) {
        return m_Database->errorMessage();
    }
    return std::nullopt;
}

// Returns copies, so later writes to the store do not affect the list. The order comes from the
// map, which sorts its keys.
std::vector<KeyValueStore::Pair> KeyValueStore::Pairs() const {
    std::vector<Pair> pairs;
    for (const auto& [key, value] : m_Values) {
        if (const int* i = std::get_if<int>(&value)) {
            pairs.emplace_back(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            pairs.emplace_back(key, *f);
        } else if (const std::string* text = std::get_if<std::string>(&value)) {
            pairs.emplace_back(key, *text);
        }
    }
    return pairs;
}

}  // namespace platform
