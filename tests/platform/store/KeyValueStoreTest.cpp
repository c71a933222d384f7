/*
 * Checks a SQLite-backed key-value store from outside: what it returns, what it logs and which
 * bytes it leaves on disk. A typical test fills a store, lets it go out of scope, opens a second
 * store on the same path and compares, so the values must have passed through the file. The
 * fixture gives each test a fresh folder and a capturing logger, and many tests count log lines as
 * strictly as values. Raw SQL and file helpers prepare saves the store would not write itself.
 * Tests of sudden death, full disks and missing access run the store in a forked child, because
 * those conditions would end or cripple the test process.
 */
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Logger.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using test::ReadFile;
using test::TempDir;

void Sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this helper, not the calling test, while the EXPECT below lets a failed
    // statement still reach sqlite3_close.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << "\n"
                                                                           << sql;
    sqlite3_close(db);
}

// The store is destroyed on return, so callers can alter or compare the file without this
// connection still open on it.
void WriteHealthySave(const std::filesystem::path& file) {
    KeyValueStore store(file);
    store.SetInt("Coins", 7);
    store.SetString("PlayerPseudo", "Rex");
    ASSERT_TRUE(store.Save());
}

// Shared by the plain tests and, through derivation, by the parameterized suites for bad files and
// write faults.
class KeyValueStoreTest : public ::testing::Test {
protected:
    std::filesystem::path SaveFile() const { return m_Dir / "save.db"; }

    // Lists the saves that were moved aside. A file named with the prefix "save.db.corrupt-"
    // counts, but its "-wal" and "-shm" companions do not, so one moved save gives one entry even
    // if SQLite's side files moved with it.
    std::vector<std::filesystem::path> CorruptFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_Dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("save.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Counts only error lines, so a test can allow warnings and still insist that a failure is
    // reported once.
    std::size_t ErrorCount() const {
        std::size_t count = 0;
        for (const auto& line : m_Log.captured()) {
            count += line.level == Logger::Level::Error ? 1 : 0;
        }
        return count;
    }

    // Order matters here: members are destroyed in reverse, so the scope ends before the logger it
    // refers to, and the folder is removed last.
    TempDir m_Dir;
    Logger m_Log{LoggerOptions{.console = false}};
    Logger::Scope m_LogScope{m_Log};
};

TEST_F(KeyValueStoreTest, EachKindSurvivesSaveAndReopen) {
    {
        KeyValueStore store(SaveFile());
        ASSERT_TRUE(store.persistent());
        // The values sit at the edges of each kind. Each read below passes a default that differs
        // from the stored value, so a lost key cannot pass for a kept one: a missing "Zero" would
        // read as 7.
        store.SetInt("Zero", 0);
        store.SetInt("Min", INT_MIN);
        store.SetInt("Max", INT_MAX);
        store.SetFloat("Tenth", 0.1f);
        store.SetFloat("Whole", 3.0f);
        store.SetFloat("Negative", -1.5e-7f);
        store.SetString("Empty", "");
        // The quote, parenthesis and semicolon would end the statement early if the value were
        // pasted into SQL text, so it must come back character for character.
        store.SetString("Name", "Zoë \"Rex\" O'Hara'); DROP TABLE kv; --");
        // The explicit length 3 keeps the NUL and the "b" after it; building the string from the
        // literal alone would stop at "a".
        store.SetString("With\nNewline", std::string("a\0b", 3));
        EXPECT_TRUE(store.Save());
    }
    KeyValueStore store(SaveFile());
    EXPECT_EQ(store.GetInt("Zero", 7), 0);
    EXPECT_EQ(store.GetInt("Min", 7), INT_MIN);
    EXPECT_EQ(store.GetInt("Max", 7), INT_MAX);
    EXPECT_EQ(store.GetFloat("Tenth", 7), 0.1f);
    EXPECT_EQ(store.GetFloat("Whole", 7), 3.0f);
    EXPECT_EQ(store.GetFloat("Negative", 7), -1.5e-7f);
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "default"), "");
    EXPECT_EQ(store.GetString("Name", ""), "Zoë \"Rex\" O'Hara'); DROP TABLE kv; --");
    EXPECT_EQ(store.GetString("With\nNewline", ""), std::string("a\0b", 3));
    EXPECT_TRUE(m_Log.captured().empty());
}

TEST_F(KeyValueStoreTest, ReadOfAnotherKindGivesTheDefault) {
    KeyValueStore store(SaveFile());
    store.SetInt("Int", 4);
    store.SetFloat("Float", 4.5f);
    store.SetString("Text", "4");
    // The whole (live, reopened) matrix: a value only reads back as its own kind.
    for (int pass = 0; pass < 2; ++pass) {
        // In the first pass nothing has been saved yet, so the reads go to the live store and this
        // one is unused. The Save at the end of that pass is what gives the second pass a file to
        // read.
        KeyValueStore reopened(SaveFile());
        const KeyValueStore& s = pass == 0 ? store : reopened;
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
        EXPECT_EQ(s.GetInt("Int", -1), 4);
        EXPECT_EQ(s.GetFloat("Int", -1), -1);
        EXPECT_EQ(s.GetString("Int", "d"), "d");
        EXPECT_EQ(s.GetInt("Float", -1), -1);
        EXPECT_EQ(s.GetFloat("Float", -1), 4.5f);
        EXPECT_EQ(s.GetString("Float", "d"), "d");
        EXPECT_EQ(s.GetInt("Text", -1), -1);
        EXPECT_EQ(s.GetFloat("Text", -1), -1);
        EXPECT_EQ(s.GetString("Text", "d"), "4");
        EXPECT_EQ(s.GetInt("Absent", -1), -1);
        EXPECT_FALSE(s.HasKey("Absent"));
        store.Save();
    }
}

// Values in the file that the game would read as another kind: each reads as the default, is named
// in one warning line, and stays in the file as it was until the game writes the key.
TEST_F(KeyValueStoreTest, AValueOfTheWrongKindReadsAsTheDefaultWithOneWarning) {
    WriteHealthySave(SaveFile());
    // Plain SQL can put in the column what the setters cannot: 1099511627776 is 2 to the 40th,
    // 1e308 fits a double but not a float, and SQLite reads 1e999 as infinity.
    Sql(SaveFile(),
        "INSERT INTO kv VALUES ('TextInt', '5'), ('FloatInt', 5.0), ('HugeFloat', 1e308), "
        "('Letters', 'abc'), ('Int40', 1099511627776), ('Blob', x'00'), ('Null', NULL), "
        "('Infinite', 1e999), ('Rewritten', 1099511627776), ('Two' || char(10) || 'Lines', 'a' || char(10) "
        "|| 'b')");
    // Taken after the SQL, so the later comparison shows whether the store itself changed the
    // file.
    const std::string before = ReadFile(SaveFile());
    struct Case {
        const char* key;
        const char* said;  // part of the warning: what the key holds
        char kind;         // read as (i)nt, (f)loat or (t)ext
    };
    const Case cases[] = {
        {"TextInt", "holds the text \"5\" where an int is kept; reading it as -1", 'i'},
        {"FloatInt", "holds the float 5 where an int is kept", 'i'},
        {"HugeFloat", "holds the number 1e+308, beyond a float", 'i'},
        {"Letters", "holds the text \"abc\" where an int is kept", 'i'},
        {"Int40", "holds the integer 1099511627776, beyond an int", 'i'},
        {"Blob", "holds a blob", 'i'},
        {"Null", "holds no value (NULL)", 't'},
        {"Infinite", "holds the number inf, beyond a float; reading it as -1", 'f'},
        {"Coins", "holds the int 7 where a text is kept; reading it as \"-1\"", 't'},
    };
    {
        KeyValueStore store(SaveFile());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_TRUE(store.HasKey(c.key));
            // The second read must give the default again without another warning; the line count
            // after the loop would catch a repeat.
            for (int read = 0; read < 2; ++read) {
                if (c.kind == 'i') {
                    EXPECT_EQ(store.GetInt(c.key, -1), -1);
                } else if (c.kind == 'f') {
                    EXPECT_EQ(store.GetFloat(c.key, -1), -1);
                } else {
                    EXPECT_EQ(store.GetString(c.key, "-1"), "-1");
                }
            }
            EXPECT_TRUE(m_Log.Contains(SaveFile().string() + ": \"" + c.key + "\" " + c.said))
                << m_Log.captured().back().text;
        }
        // What comes from the file stays on one line.
        EXPECT_EQ(store.GetInt("Two\nLines", -1), -1);
        EXPECT_TRUE(m_Log.Contains("\"Two\\x0aLines\" holds the text \"a\\x0ab\" where an int is kept"));
        // Nine cases plus the two-line key make ten warnings, although each case was read twice.
        // "Rewritten" has not been read yet and so adds none.
        EXPECT_EQ(m_Log.captured().size(), std::size(cases) + 1);
        for (const auto& line : m_Log.captured()) {
            EXPECT_EQ(line.level, Logger::Level::Warning) << line.text;
        }
        EXPECT_TRUE(store.Save());
        // Nothing was set, so saving must leave the same bytes. Comparing inside EXPECT_TRUE keeps
        // a failure from printing two binary files.
        EXPECT_TRUE(ReadFile(SaveFile()) == before);
        store.SetInt("Rewritten", 3);
        EXPECT_TRUE(store.Save());
    }
    KeyValueStore store(SaveFile());
    EXPECT_EQ(store.GetInt("Rewritten", -1), 3);
    EXPECT_EQ(store.GetInt("Int40", -1), -1);
    // A newly opened store warns afresh: reading "Int40" adds the eleventh line, while "Rewritten"
    // now holds a proper int and adds none.
    EXPECT_EQ(m_Log.captured().size(), std::size(cases) + 2);
}

// What a caller judging values itself sees, with no warning: the kind, the number of any kind (one too
// large for an int or a float included), the value as a warning names it, and whether it is still
// the one the file held when opened.
TEST_F(KeyValueStoreTest, AValueAsItStandsForCallersThatJudgeItThemselves) {
    WriteHealthySave(SaveFile());
    Sql(SaveFile(), "INSERT INTO kv VALUES ('Half', 2.5), ('Int40', 1099511627776), ('Blob', x'00')");
    KeyValueStore store(SaveFile());
    EXPECT_EQ(store.KindOf("Coins"), KeyValueStore::Kind::Int);
    EXPECT_EQ(store.KindOf("Half"), KeyValueStore::Kind::Float);
    EXPECT_EQ(store.KindOf("PlayerPseudo"), KeyValueStore::Kind::Text);
    // A number too large for an int has no kind, the same answer as for an absent key. GetNumber
    // tells the two apart, as it still returns the value, which a double holds exactly.
    EXPECT_EQ(store.KindOf("Int40"), std::nullopt);
    EXPECT_EQ(store.KindOf("Absent"), std::nullopt);
    EXPECT_EQ(store.GetNumber("Coins"), 7.0);
    EXPECT_EQ(store.GetNumber("Half"), 2.5);
    EXPECT_EQ(store.GetNumber("Int40"), 1099511627776.0);
    EXPECT_EQ(store.GetNumber("PlayerPseudo"), std::nullopt);
    EXPECT_EQ(store.GetNumber("Blob"), std::nullopt);
    EXPECT_EQ(store.Describe("Half"), "the float 2.5");
    EXPECT_EQ(store.Describe("PlayerPseudo"), "the text \"Rex\"");
    EXPECT_EQ(store.Describe("Int40"), "the integer 1099511627776, beyond an int");
    EXPECT_TRUE(m_Log.captured().empty());
    EXPECT_TRUE(store.IsAsLoaded("Coins"));
    store.SetInt("Coins", 8);
    EXPECT_FALSE(store.IsAsLoaded("Coins"));
    // A deleted key no longer counts as loaded, just like one given a new value.
    store.DeleteKey("Half");
    EXPECT_FALSE(store.IsAsLoaded("Half"));
    // An empty path gives a store with no file behind it, so even a key that is present was never
    // loaded.
    KeyValueStore memory({});
    memory.SetInt("Coins", 7);
    EXPECT_FALSE(memory.IsAsLoaded("Coins"));
}

TEST_F(KeyValueStoreTest, ANewKindReplacesTheOldOne) {
    {
        KeyValueStore store(SaveFile());
        store.SetInt("Key", 1);
        // Saving the int first means the second save has to replace a row already in the file, not
        // just add one.
        store.Save();
        store.SetString("Key", "one");
        EXPECT_EQ(store.GetInt("Key", -1), -1);
        store.Save();
    }
    KeyValueStore store(SaveFile());
    EXPECT_EQ(store.GetString("Key", ""), "one");
    EXPECT_EQ(store.GetInt("Key", -1), -1);
}

TEST_F(KeyValueStoreTest, DeletesReachTheFileOnSave) {
    {
        KeyValueStore store(SaveFile());
        store.SetInt("Kept", 1);
        store.SetInt("Deleted", 2);
        store.SetInt("SetAgain", 3);
        store.Save();
        // Four kinds of delete go into one save: a saved key, a saved key set again afterwards, a
        // key set but never saved, and a key that never existed. "SetAgain" must end as the float
        // 4, so its delete may not take effect after its new value.
        store.DeleteKey("Deleted");
        store.DeleteKey("SetAgain");
        store.SetFloat("SetAgain", 4.0f);
        store.SetInt("NeverSaved", 5);
        store.DeleteKey("NeverSaved");
        store.DeleteKey("NeverExisted");
        EXPECT_FALSE(store.HasKey("Deleted"));
        EXPECT_EQ(store.GetInt("Deleted", -1), -1);
        EXPECT_TRUE(store.Save());
    }
    KeyValueStore store(SaveFile());
    EXPECT_EQ(store.GetInt("Kept", -1), 1);
    EXPECT_FALSE(store.HasKey("Deleted"));
    EXPECT_FALSE(store.HasKey("NeverSaved"));
    EXPECT_EQ(store.GetFloat("SetAgain", -1), 4.0f);
}

TEST_F(KeyValueStoreTest, MemoryStoreWorksWithoutAFile) {
    KeyValueStore store({});
    EXPECT_FALSE(store.persistent());
    store.SetInt("A", 1);
    // With no file to write, Save still reports success, so callers need no special case for a
    // memory store.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("A", 0), 1);
    store.DeleteKey("A");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(m_Log.captured().empty());
}

// Runs `body` in a child process, waits until it writes one byte to the pipe it is given, then (after
// `delay`) kills it with SIGKILL.
void RunAndKill(const std::function<void(int signalFd)>& body, std::chrono::microseconds delay) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
        // The child must never return from here, or a second copy of the test run would carry on.
        // The loop is needed because pause returns once a signal has been handled.
        for (;;) {
            pause();
        }
    }
    // The parent drops its own write end so that, if the child dies early, the read below gets end
    // of file and returns 0 instead of waiting forever.
    close(fds[1]);
    char ready = 0;
    ASSERT_EQ(read(fds[0], &ready, 1), 1) << "the child died before it was ready";
    close(fds[0]);
    std::this_thread::sleep_for(delay);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the kill is what ended the child, not an earlier crash or exit.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// Leaves with _exit on failure, so the child runs neither destructors nor exit handlers; the
// parent then finds the pipe closed with no byte in it.
void Signal(int fd) {
    const char byte = 1;
    if (write(fd, &byte, 1) != 1) {
        _exit(2);
    }
}

TEST_F(KeyValueStoreTest, KillBetweenSavesKeepsExactlyTheLastSave) {
    const std::filesystem::path file = SaveFile();
    RunAndKill(
        [file](int fd) {
            KeyValueStore store(file);
            store.SetInt("Coins", 10);
            store.SetString("Name", "first");
            store.SetInt("Gone", 1);
            store.Save();
            store.SetInt("Coins", 20);
            store.DeleteKey("Gone");
            store.SetInt("Later", 1);
            store.Save();
            store.SetInt("Coins", 30);
            store.SetString("Name", "unsaved");
            store.SetInt("Unsaved", 1);
            store.DeleteKey("Later");
            // Sent after the unsaved changes, so the kill cannot come before them. The file should
            // then hold the second save: "Coins" 20 rather than 10 or 30, "Later" still present,
            // and "Name" carried over from the first save.
            Signal(fd);
        },
        std::chrono::microseconds(0));
    KeyValueStore store(file);
    EXPECT_EQ(store.GetInt("Coins", -1), 20);
    EXPECT_EQ(store.GetString("Name", ""), "first");
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_EQ(store.GetInt("Later", -1), 1);
    EXPECT_FALSE(store.HasKey("Unsaved"));
    EXPECT_TRUE(m_Log.captured().empty());
}

TEST_F(KeyValueStoreTest, KillDuringSavesLeavesOneWholeSave) {
    constexpr int c_Keys = 200;
    // Kill at a spread of moments while the child saves as fast as it can: every key must come from
    // the same save.
    for (const int delayUs : {0, 300, 1000, 3000, 10000}) {
        SCOPED_TRACE(delayUs);
        // Each delay starts without the previous round's save, so the generation read back belongs
        // to this child.
        std::filesystem::remove(SaveFile());
        const std::filesystem::path file = SaveFile();
        RunAndKill(
            [file](int fd) {
                KeyValueStore store(file);
                for (int generation = 1;; ++generation) {
                    for (int key = 0; key < c_Keys; ++key) {
                        store.SetInt("Key" + std::to_string(key), generation);
                    }
                    store.Save();
                    // Signals once only: the parent closes its read end after one byte, and a
                    // further write would raise SIGPIPE. Waiting for the first save also
                    // guarantees that a complete generation exists before the kill.
                    if (generation == 1) {
                        Signal(fd);
                    }
                }
            },
            std::chrono::microseconds(delayUs));
        KeyValueStore store(file);
        // The first key sets the generation expected of the other 199. If "Key0" says 12 and any
        // key says 11 or 13, parts of two saves were mixed.
        const int generation = store.GetInt("Key0", -1);
        EXPECT_GE(generation, 1);
        int mixed = 0;
        for (int key = 0; key < c_Keys; ++key) {
            mixed += store.GetInt("Key" + std::to_string(key), -1) != generation ? 1 : 0;
        }
        EXPECT_EQ(mixed, 0);
    }
    EXPECT_TRUE(m_Log.captured().empty());
}

// Fixtures that are not a readable save, each written over save.db.
struct BadSave {
    // Also becomes the test's name suffix, so it must stay unique and free of spaces and
    // punctuation.
    const char* name;
    void (*write)(const std::filesystem::path& file);
    const char* reason;  // part of the error line saying what was wrong
};
// GoogleTest finds this by argument type and prints the name in place of the struct's raw bytes.
void PrintTo(const BadSave& c, std::ostream* os) {
    *os << c.name;
}

// Writes the same 4096 bytes on each run. They start with 7, 138, 13, whereas a SQLite file starts
// with readable text, so the header is rejected at once.
void WriteGarbage(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 4096; ++i) {
        out.put(static_cast<char>((i * 131 + 7) % 256));
    }
}

// The table has the expected name but other columns, so the database opens normally and the fault
// appears only when the rows are queried.
void WriteForeignTable(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv (a, b, c); INSERT INTO kv VALUES (1, 2, 3);", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

void WriteDamagedPages(const std::filesystem::path& file) {
    {
        KeyValueStore store(file);
        // 2000 values of 100 characters take at least 200,000 bytes, so the stretch from 8192 to
        // 16383 overwritten below lies well inside the file. Opening with both in and out keeps
        // the rest of the contents.
        for (int i = 0; i < 2000; ++i) {
            store.SetString("Key" + std::to_string(i), std::string(100, 'x'));
        }
        store.Save();
    }
    // Scribble over the middle of the file, leaving the header intact.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(8192);
    for (int i = 0; i < 8192; ++i) {
        io.put(static_cast<char>(0xA5));
    }
}

class KeyValueStoreBadFileTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BadSave> {};

TEST_P(KeyValueStoreBadFileTest, IsMovedAsideWithOneErrorAndPlayStartsFromDefaults) {
    GetParam().write(SaveFile());
    // Read before any store opens the file, as the copy moved aside is compared with it at the
    // end.
    const std::string original = ReadFile(SaveFile());
    {
        KeyValueStore store(SaveFile());
        EXPECT_TRUE(store.persistent());
        // None of the damaged content may be used, not even keys on pages that are still readable;
        // "Key0" was in the damaged save.
        EXPECT_FALSE(store.HasKey("Key0"));
        EXPECT_EQ(store.GetInt("Coins", 5), 5);
        store.SetInt("Coins", 9);
        EXPECT_TRUE(store.Save());
    }
    // One line covers the whole session: neither the set nor the successful save adds another. It
    // must name both the original path and the new file name, so a player can find the old save.
    ASSERT_EQ(m_Log.captured().size(), 1u);
    const Logger::LogLine& line = m_Log.captured()[0];
    EXPECT_EQ(line.level, Logger::Level::Error);
    EXPECT_NE(line.text.find(SaveFile().string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().reason), std::string::npos) << line.text;

    const auto moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(line.text.find(moved[0].filename().string()), std::string::npos) << line.text;
    // Nothing is lost: the bad file is kept byte for byte.
    EXPECT_TRUE(ReadFile(moved[0]) == original);
    KeyValueStore reopened(SaveFile());
    EXPECT_EQ(reopened.GetInt("Coins", 0), 9);
    EXPECT_EQ(m_Log.captured().size(), 1u);
}

// A sound database with no kv table. The store has to recognise that it belongs to something else,
// not add its own table to it.
void WriteForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('ann', 3);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A save cut one byte short still opens, and SQLite reads the missing byte as zero: the last key
// written comes back as "RunCoun" followed by a NUL, and the integrity check finds nothing wrong.
void WriteOneByteShort(const std::filesystem::path& file) {
    {
        KeyValueStore store(file);
        store.SetInt("WinCount", 1);
        store.SetInt("RunCount", 1);
        store.Save();
    }
    // SQLite files are whole pages long, so losing one byte leaves a size that is not a multiple
    // of the page size. The reason expected for this fixture rests on that.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, KeyValueStoreBadFileTest,
    ::testing::Values(BadSave{"Garbage", WriteGarbage, "not a database"},
                      BadSave{"ForeignTable", WriteForeignTable, "no such column"},
                      BadSave{"ForeignDatabase", WriteForeignDatabase, "it is not a save"},
                      BadSave{"DamagedPages", WriteDamagedPages, "the save is damaged (Page"},
                      BadSave{"OneByteShort", WriteOneByteShort,
                              "the save is damaged (it ends inside a page"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, EachBadFileGetsItsOwnName) {
    // The rounds follow each other quickly, so the names must differ even for files moved aside at
    // almost the same moment. Each round writes garbage over the fresh save left by the one
    // before.
    for (int i = 0; i < 3; ++i) {
        WriteGarbage(SaveFile());
        KeyValueStore store(SaveFile());
    }
    EXPECT_EQ(CorruptFiles().size(), 3u);
    EXPECT_EQ(ErrorCount(), 3u);
}

TEST_F(KeyValueStoreTest, FailedSaveKeepsTheChangesForTheNextSave) {
    KeyValueStore store(SaveFile());
    store.SetInt("Coins", 1);
    store.DeleteKey("Coins");
    store.SetInt("Level", 2);
    ASSERT_TRUE(store.Save());
    // The file now holds only "Level". One new value and one delete are pending, so the failed
    // save has to keep both sorts of change.
    store.SetInt("Coins", 3);
    store.DeleteKey("Level");

    // Another connection holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SaveFile().string().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write
    // and leave the store free to save.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(ErrorCount(), 1u);
    EXPECT_TRUE(m_Log.Contains(SaveFile().string() + ": could not save"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again before this call, so what reaches the file can only be what the failed
    // save kept.
    EXPECT_TRUE(store.Save());
    KeyValueStore reopened(SaveFile());
    EXPECT_EQ(reopened.GetInt("Coins", -1), 3);
    EXPECT_FALSE(reopened.HasKey("Level"));
}

// Conditions under which a sound save cannot be written. The file is never moved aside nor written
// over: the store says so in one error line, play goes on in memory, and the last save of the
// session reports that the progress was not saved.
struct WriteFault {
    const char* name;
    void (*apply)(const std::filesystem::path& file);
    // The store opens and reads the file (the fault only shows when it writes).
    bool readable;
};
void PrintTo(const WriteFault& c, std::ostream* os) {
    *os << c.name;
}

// A directory at the path where SQLite wants its write-ahead log keeps the log from being opened.
// This is the one fault that already stops the store from opening.
void MakeWalADirectory(const std::filesystem::path& file) {
    std::filesystem::create_directory(file.string() + "-wal");
}

void MakeShmADirectory(const std::filesystem::path& file) {
    std::filesystem::create_directory(file.string() + "-shm");
}

// A view returns the same keys and values when read, but SQLite refuses inserts and deletes on it
// unless it has INSTEAD OF triggers.
void MakeKvAView(const std::filesystem::path& file) {
    Sql(file,
        "CREATE TABLE kv_rows (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO kv_rows SELECT key, value FROM kv; DROP TABLE kv;"
        "CREATE VIEW kv AS SELECT key, value FROM kv_rows;");
}

// Reads fire no triggers, so the fault stays hidden until a save inserts or deletes a row.
void AddFailingTrigger(const std::filesystem::path& file) {
    Sql(file,
        "CREATE TRIGGER kv_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no writes'); END;"
        "CREATE TRIGGER kv_delete BEFORE DELETE ON kv BEGIN SELECT RAISE(ABORT, 'no writes'); END;");
}

// Existing rows get an owner and stay readable, but an insert naming only key and value fails,
// because the extra column has no default.
void AddNotNullColumn(const std::filesystem::path& file) {
    Sql(file,
        "CREATE TABLE kv_new (key TEXT PRIMARY KEY NOT NULL, value, owner TEXT NOT NULL) WITHOUT ROWID;"
        "INSERT INTO kv_new SELECT key, value, 'me' FROM kv; DROP TABLE kv;"
        "ALTER TABLE kv_new RENAME TO kv;");
}

void MakeImmutable(const std::filesystem::path& file) {
    if (std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) != 0) {
        // The skip returns from this helper only, which is why the test asks IsSkipped right after
        // applying the fault.
        GTEST_SKIP() << "chattr +i is not available here";
    }
}

class KeyValueStoreWriteFaultTest : public KeyValueStoreTest,
                                    public ::testing::WithParamInterface<WriteFault> {
protected:
    // Clears the immutable flag before the fixture's folder is removed, as a file with that flag
    // cannot be deleted. For the other faults there is no flag to clear.
    void TearDown() override { std::system(("chattr -i '" + SaveFile().string() + "' 2>/dev/null").c_str()); }
};

TEST_P(KeyValueStoreWriteFaultTest, NothingIsMovedOrWrittenAndTheLossIsSaid) {
    WriteHealthySave(SaveFile());
    GetParam().apply(SaveFile());
    if (IsSkipped()) {
        return;
    }
    const std::string original = ReadFile(SaveFile());
    {
        KeyValueStore store(SaveFile());
        // A readable fault gives no error on opening, one at the first failed save and one at
        // exit, two in all. An unreadable one is reported on opening, and the failed saves during
        // play add nothing.
        if (GetParam().readable) {
            EXPECT_EQ(store.GetInt("Coins", 0), 7);
            EXPECT_EQ(ErrorCount(), 0u);
        } else {
            EXPECT_EQ(ErrorCount(), 1u);
            EXPECT_TRUE(m_Log.Contains("progress will not be saved"));
        }
        store.SetInt("Coins", 8);
        // A failed save does not roll back memory: play goes on with 8 while the file still says
        // 7.
        EXPECT_EQ(store.GetInt("Coins", 0), 8);
        // During play: said once, tried again at every save.
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(ErrorCount(), 1u);
        if (GetParam().readable) {
            EXPECT_TRUE(m_Log.Contains("; trying again at the next save"));
        }
        EXPECT_FALSE(store.SaveAtExit());
        if (GetParam().readable) {
            EXPECT_EQ(ErrorCount(), 2u);
            EXPECT_TRUE(m_Log.Contains(SaveFile().string() + ": could not save ("));
            EXPECT_NE(m_Log.captured().back().text.find("progress was not saved"), std::string::npos);
        }
    }
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_TRUE(ReadFile(SaveFile()) == original);
    for (const auto& line : m_Log.captured()) {
        EXPECT_EQ(line.text.find("moved"), std::string::npos) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, KeyValueStoreWriteFaultTest,
                         ::testing::Values(WriteFault{"WalIsADirectory", MakeWalADirectory, false},
                                           WriteFault{"ShmIsADirectory", MakeShmADirectory, true},
                                           WriteFault{"KvIsAView", MakeKvAView, true},
                                           WriteFault{"FailingTrigger", AddFailingTrigger, true},
                                           WriteFault{"ExtraNotNullColumn", AddNotNullColumn, true},
                                           WriteFault{"Immutable", MakeImmutable, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs `body` in a child process and returns its exit status (what `body` returns).
int RunInChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // _exit skips the fixture's destructors in the child, which would otherwise delete the
        // folder the parent is still using.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 128 plus its number, so SIGKILL, which is 9, becomes 137 and
    // cannot be mistaken for the small codes the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A full disk, as root cannot fill one here: a child whose file size limit stops every write.
TEST_F(KeyValueStoreTest, AFullDiskLosesNothingAndIsSaid) {
    WriteHealthySave(SaveFile());
    const std::string original = ReadFile(SaveFile());
    const std::filesystem::path file = SaveFile();
    const int status = RunInChild([&file]() {
        // The child logs to a fresh logger of its own, so its line count starts at zero. The
        // parent sees only the exit code, hence a different one for each step.
        Logger log{LoggerOptions{.console = false}};
        Logger::Scope scope{log};
        KeyValueStore store(file);
        if (!store.persistent() || store.GetInt("Coins", 0) != 7) {
            return 10;
        }
        // By default, going over the file size limit kills the process. With the signal ignored,
        // the write fails with an error that the store can report.
        signal(SIGXFSZ, SIG_IGN);
        // Set only after the store has opened and read its file, so the limit affects the saves
        // alone.
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) {
            return 11;
        }
        for (int i = 0; i < 100; ++i) {
            store.SetString("Filler" + std::to_string(i), std::string(1000, 'x'));
        }
        // Each call runs only if the one before returned false, so reaching the end means all
        // three failed. Two lines are then expected: the second failure during play is silent, and
        // the one at exit is reported.
        if (store.Save() || store.Save() || store.SaveAtExit()) {
            return 12;
        }
        const auto& lines = log.captured();
        if (lines.size() != 2 || lines[0].text.find("; trying again at the next save") == std::string::npos ||
            lines[1].text.find("; progress was not saved") == std::string::npos) {
            return 13;
        }
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_TRUE(ReadFile(SaveFile()) == original);
    KeyValueStore store(SaveFile());
    EXPECT_EQ(store.GetInt("Coins", 0), 7);
    EXPECT_FALSE(store.HasKey("Filler0"));
}

// Root reads every file, so the player without access is a child that drops to "nobody", in a folder
// it may write (so moving the file aside would work) beside a save only root may open.
TEST_F(KeyValueStoreTest, ASaveThePlayerMayNotOpenIsLeftAsItIs) {
    WriteHealthySave(SaveFile());
    std::filesystem::permissions(m_Dir.path(), std::filesystem::perms::all);
    // Only the owner may open the save, while the open folder would allow a rename. If the file
    // stays put, it is by the store's choice and not for lack of permission.
    std::filesystem::permissions(SaveFile(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string original = ReadFile(SaveFile());
    const std::filesystem::path file = SaveFile();
    const int status = RunInChild([&file]() {
        // The group has to change first: once the user is no longer root, the process may not
        // change its group.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            return 10;
        }
        Logger log{LoggerOptions{.console = false}};
        Logger::Scope scope{log};
        KeyValueStore store(file);
        store.SetInt("Coins", 9);
        if (store.persistent() || store.Save() || store.SaveAtExit()) {
            return 11;
        }
        // The single error comes from opening; the two refused saves must not repeat it.
        if (log.captured().size() != 1 || log.captured()[0].level != Logger::Level::Error ||
            !log.Contains(file.string() + ": unable to open database file; progress will not be saved")) {
            return 12;
        }
        return 0;
    });
    // Code 10 means the child could not change user, so nothing was tested and the result is a
    // skip, not a failure.
    if (status == 10) {
        GTEST_SKIP() << "cannot drop to the user nobody here";
    }
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(CorruptFiles().empty());
    EXPECT_TRUE(ReadFile(SaveFile()) == original);
}

}  // namespace
}  // namespace platform
