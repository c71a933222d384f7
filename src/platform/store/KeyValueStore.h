#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class SqliteDatabase;

// The persistent key-value store: text keys holding an int, a float or a text. Reads and writes work
// on memory; Save() writes every change since the previous save to the SQLite file in one transaction,
// so after a crash the file holds exactly what the last completed Save() wrote.
class KeyValueStore {
public:
    // Opens or creates the file; an empty path keeps everything in memory. A file that cannot be read
    // as a save is moved aside as "<name>.corrupt-<UTC time>", reported in one error line, and play
    // starts from defaults.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // The stored value, or `defaultValue` when the key is absent or holds another kind.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes the changes since the last save, all or nothing. False (with an error line) when the file
    // could not be written; the changes are kept and go with the next save.
    bool Save();

    const std::filesystem::path& file() const { return m_File; }
    // False when the store keeps to memory: no file given, or the file could not be opened.
    bool persistent() const { return m_Database != nullptr; }

private:
    using Value = std::variant<int, float, std::string>;

    struct OpenProblem {
        std::string what;
        // The file itself is bad (not a save, damaged, unreadable), as opposed to a passing condition
        // such as a full disk or another program holding it.
        bool damaged;
    };

    void Open();
    // Opens m_File and loads every value; on failure says what was wrong and leaves nothing open.
    std::optional<OpenProblem> TryOpen();
    std::optional<OpenProblem> LoadValues(SqliteDatabase& database,
                                          std::map<std::string, Value, std::less<>>& values);
    // Writes m_Changed in one transaction; on failure returns what was wrong.
    std::optional<std::string> WriteChanges();
    void Set(std::string_view key, Value value);
    // The value under `key` when it holds a T, else null.
    template <class T>
    const T* Find(std::string_view key) const;

    std::filesystem::path m_File;
    std::unique_ptr<SqliteDatabase> m_Database;
    std::map<std::string, Value, std::less<>> m_Values;
    std::set<std::string, std::less<>> m_Changed;
};

}  // namespace platform
