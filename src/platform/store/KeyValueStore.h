#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class SqliteDatabase;

// The persistent key-value store: text keys holding an int, a float or a text. Reads and writes work
// on memory; Save() writes every change since the previous save to the SQLite file in one transaction,
// so after a crash the file holds exactly what the last completed Save() wrote.
class KeyValueStore {
public:
    // Opens or creates the file; an empty path keeps everything in memory. A file that SQLite reads and
    // finds damaged, or a database that is not a save, is moved aside as "<name>.corrupt-<UTC time>",
    // reported in one error line, and play starts from defaults. A file that merely cannot be opened
    // (permissions, its companions unusable) is left as it is: one error line, and play goes on in
    // memory with nothing written.
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    enum class Kind { Int, Float, Text };

    bool HasKey(std::string_view key) const;
    // True when the key holds a value of this kind. A value of another kind counts as absent and is
    // reported as a read of it would be.
    bool HasKey(std::string_view key, Kind kind) const;
    void DeleteKey(std::string_view key);

    // The stored value, or `defaultValue` when the key is absent or holds another kind. A value of
    // another kind (or one no kind can hold, such as an integer beyond an int) is reported in one
    // warning line naming the key, and left in the file as it is unless the game writes the key.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Writes the changes since the last save, all or nothing. False when the file could not be written:
    // the changes are kept for the next save, and the first failure in a row says so in one error line.
    // False, silently, when the file could never be opened (said then): play is in memory only.
    bool Save();
    // The last save of a session. False, with one error line saying the progress was not saved, when
    // the changes could not be written; false as well when the file could never be opened.
    bool SaveAtExit();

    // For callers that judge a value themselves, with no warning: the kind the key holds (none when it is
    // absent or holds what no kind can), the number it holds whatever its kind (an int, a float, or an
    // integer or number too large for either; none for a text, a blob or NULL), and the value named as a
    // warning names it ("the int 5", "the float 1.5", "the text \"x\"", "a blob").
    std::optional<Kind> KindOf(std::string_view key) const;
    std::optional<double> GetNumber(std::string_view key) const;
    std::string Describe(std::string_view key) const;
    // True when the key holds what the file held when it was opened: the game has not written it since.
    bool IsAsLoaded(std::string_view key) const;

    // One warning line for a value the game cannot use ("<file>: "<key>" <what>"), once per key until the
    // key is written again.
    void ReportBadValue(std::string_view key, std::string_view what) const;

    // Every key that holds a value of one of the kinds, in key order (unusable values left out).
    using Pair = std::pair<std::string, std::variant<int, float, std::string>>;
    std::vector<Pair> Pairs() const;

    const std::filesystem::path& file() const { return m_File; }
    // False when the store keeps to memory: no file given, or the file could not be opened.
    bool persistent() const { return m_Database != nullptr; }

private:
    // A value in the file that no kind of ours can hold (an integer beyond an int, a blob); it reads
    // as the default of every kind.
    struct Unusable {
        std::string what;
        // The number, when it is one.
        std::optional<double> number;
    };
    using Value = std::variant<int, float, std::string, Unusable>;

    struct OpenProblem {
        std::string what;
        // The file itself is bad (not a save, damaged, unreadable), as opposed to a passing condition
        // such as a full disk or another program holding it.
        bool damaged;
    };

    void Open();
    // Opens m_File and loads every value; on failure says what was wrong and leaves nothing open.
    std::optional<OpenProblem> TryOpen();
    std::optional<OpenProblem> CheckWholePages(SqliteDatabase& database) const;
    std::optional<OpenProblem> LoadValues(SqliteDatabase& database,
                                          std::map<std::string, Value, std::less<>>& values);
    // Writes m_Changed in one transaction; on failure returns what was wrong.
    std::optional<std::string> WriteChanges();
    // Save() and SaveAtExit(): on failure, logs `what` + `consequence` (always, or the first time in
    // a row).
    bool Write(std::string_view consequence, bool alwaysReport);
    void Set(std::string_view key, Value value);
    // The key was written or deleted by the game: no longer as loaded, and reported again if bad.
    void MarkWritten(std::string_view key);
    // The value under `key` when it holds a T, else null.
    template <class T>
    const T* Find(std::string_view key, std::string_view readAs) const;

    std::filesystem::path m_File;
    std::unique_ptr<SqliteDatabase> m_Database;
    std::map<std::string, Value, std::less<>> m_Values;
    std::set<std::string, std::less<>> m_Changed;
    // Keys holding what the file held when it was opened.
    std::set<std::string, std::less<>> m_AsLoaded;
    // Keys whose value was reported as unusable since they were last written.
    mutable std::set<std::string, std::less<>> m_Reported;
    // The last save failed and said so.
    bool m_SaveFailureReported = false;
};

}  // namespace platform
