// The SQLite store's own duties: its file and folders, damaged files, failing writes, and a killed game.
#include "engine/prefs/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/log.h"
#include "engine/prefs/full_disk.h"
#include "engine/prefs/run_history.h"

namespace kite::engine {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kite-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_ = {};
};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RandomBytes(std::size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(random));
    }
    return bytes;
}

// A second connection to a file, to make files the store did not write and to hold locks on it.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~RawDatabase() { sqlite3_close(database_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs the test's own fixed SQL.
    void Exec(const char* sql) {
        char* message = nullptr;
        const int code = sqlite3_exec(database_, sql, nullptr, nullptr, &message);
        EXPECT_EQ(code, SQLITE_OK) << sql << ": " << (message != nullptr ? message : sqlite3_errstr(code));
        sqlite3_free(message);
    }
    int64_t Number(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        int64_t number = -1;
        if (sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            number = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return number;
    }

private:
    sqlite3* database_ = nullptr;
};

constexpr SqlitePrefStore::Waits quickWaits{std::chrono::milliseconds(50), std::chrono::milliseconds(50)};

class SqlitePrefStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder_.Path().empty()); }

    fs::path File() const { return folder_.Path() / "prefs.sqlite3"; }
    // Short waits: these tests hold the file locked on purpose and wait out every set.
    std::unique_ptr<SqlitePrefStore> Open() { return SqlitePrefStore::Open(File(), log_, quickWaits); }
    std::string Lines() const {
        std::string all;
        for (const std::string& line : capture_.Lines()) {
            all += "\n  " + line;
        }
        return all;
    }

    TempFolder folder_ = {};
    base::Log log_ = {};
    base::LogCapture capture_{log_};
};

TEST_F(SqlitePrefStoreTest, CreatesMissingFoldersAndKeepsValuesThere) {
    const fs::path file = folder_.Path() / "data" / "kite" / "prefs.sqlite3";
    {
        std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, log_);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->File(), file);
        EXPECT_TRUE(fs::is_regular_file(file));
        store->SetInt("Rang", 2);
    }
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, log_);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Rang", 0), 2);
    EXPECT_TRUE(capture_.Lines().empty()) << Lines();
}

TEST_F(SqlitePrefStoreTest, EverySetIsInTheFileWhenItReturns) {
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_NE(store, nullptr);
    RawDatabase reader(File());
    store->SetInt("Rang", 4);
    EXPECT_EQ(reader.Number("SELECT count(*) FROM prefs"), 1);
    store->SetString("Map", "Riverside");
    store->SetFloat("rotSpeed", 0.5f);
    EXPECT_EQ(reader.Number("SELECT count(*) FROM prefs"), 3);
    // A rollback journal is gone once its transaction is committed.
    EXPECT_FALSE(fs::exists(WithSuffix(File(), "-journal")));
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(SqlitePrefStoreTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    WriteBytes(File(), "");
    {
        std::unique_ptr<SqlitePrefStore> store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->HasKey("Rang"));
        store->SetInt("Rang", 1);
    }
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Rang", 0), 1);
    EXPECT_TRUE(capture_.Lines().empty()) << Lines();
    EXPECT_FALSE(fs::exists(WithSuffix(File(), ".damaged")));
}

// Every file in the store's folder besides the store itself: what a start moved aside or left behind.
std::vector<std::string> OtherFiles(const fs::path& file) {
    std::vector<std::string> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path() != file) {
            others.push_back(entry.path().filename().string());
        }
    }
    return others;
}

TEST_F(SqlitePrefStoreTest, AFirstStartOnAFullDiskLeavesAnEmptyFileThatIsNoDamage) {
    FullDisk disk;
    disk.SetFull(true);
    // Each start on the full disk finds no room for the new store, and says so once; none takes the file it could
    // not fill for a damaged one.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        capture_.Clear();
        EXPECT_EQ(Open(), nullptr);
        ASSERT_EQ(capture_.Lines().size(), 1u) << Lines();
        EXPECT_TRUE(capture_.Contains("no space")) << Lines();
        EXPECT_TRUE(OtherFiles(File()).empty()) << OtherFiles(File()).front();
    }
    disk.SetFull(false);
    capture_.Clear();
    {
        std::unique_ptr<SqlitePrefStore> store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("Rang", 2);
    }
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Rang", 0), 2);
    EXPECT_TRUE(capture_.Lines().empty()) << Lines();
    EXPECT_TRUE(OtherFiles(File()).empty()) << OtherFiles(File()).front();
}

TEST_F(SqlitePrefStoreTest, ABatchReachesTheFileWholeOrNotAtAll) {
    FullDisk disk;
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_NE(store, nullptr);
    store->SetAll(PrefBatch().SetString("Map", "Riverside").SetString("Dist", "Distance 5").SetInt("DistNum", 20));
    RawDatabase reader(File());
    EXPECT_EQ(reader.Number("SELECT count(*) FROM prefs"), 3);

    disk.SetFull(true);
    store->SetAll(PrefBatch().SetString("Map", "Study map").SetString("Dist", "Distance 2").SetInt("DistNum", 2));
    store->SetInt("KP", 3);
    // The game reads what it set; the file keeps the whole choice before it.
    EXPECT_EQ(store->GetString("Map", ""), "Study map");
    EXPECT_EQ(store->GetInt("DistNum", 0), 2);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(reader.Number("SELECT count(*) FROM prefs WHERE CAST(value AS TEXT) = 'Riverside'"), 1);
    EXPECT_EQ(reader.Number("SELECT count(*) FROM prefs"), 3);
    ASSERT_EQ(capture_.Lines().size(), 1u) << Lines();
    EXPECT_TRUE(capture_.Contains("database or disk is full")) << Lines();

    disk.SetFull(false);
    store->SetInt("Level", 1);
    EXPECT_FALSE(store->HasUnsavedChanges());
    store.reset();
    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("Map", ""), "Study map");
    EXPECT_EQ(store->GetString("Dist", ""), "Distance 2");
    EXPECT_EQ(store->GetInt("DistNum", 0), 2);
    EXPECT_EQ(store->GetInt("KP", 0), 3);
    EXPECT_EQ(store->GetInt("Level", 0), 1);
}

// Writes a real store file holding "Rang" and enough long strings to fill several pages.
void MakeRealStore(const fs::path& file) {
    base::Log log;
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, log);
    ASSERT_NE(store, nullptr);
    store->SetInt("Rang", 5);
    for (int index = 0; index < 100; ++index) {
        store->SetString("filler " + std::to_string(index), std::string(200, static_cast<char>('a' + index % 26)));
    }
}

TEST_F(SqlitePrefStoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"random bytes", [](const fs::path& file) { WriteBytes(file, RandomBytes(8192, 7)); }},
        {"a database header over random bytes",
         [](const fs::path& file) { WriteBytes(file, std::string("SQLite format 3") + '\0' + RandomBytes(8176, 8)); }},
        {"a short text file", [](const fs::path& file) { WriteBytes(file, "Rang=3\n"); }},
        {"a truncated store",
         [](const fs::path& file) {
             MakeRealStore(file);
             const std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             WriteBytes(file, std::string_view(bytes).substr(0, bytes.size() / 2));
         }},
        {"a store with garbled pages",
         [](const fs::path& file) {
             MakeRealStore(file);
             std::string bytes = ReadBytes(file);
             constexpr std::size_t page = 4096;
             ASSERT_GT(bytes.size(), 5 * page);
             for (std::size_t start = page; start + page < bytes.size(); start += page) {
                 bytes.replace(start + page - 2000, 1000, 1000, 'U');
             }
             WriteBytes(file, bytes);
         }},
        {"another program's database",
         [](const fs::path& file) {
             RawDatabase(file).Exec(
                 "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)");
         }},
        {"another program's table named prefs",
         [](const fs::path& file) {
             RawDatabase(file).Exec(
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); "
                 "INSERT INTO prefs VALUES ('Rang', '3')");
         }},
        {"a store with a newer layout version",
         [](const fs::path& file) {
             MakeRealStore(file);
             RawDatabase(file).Exec("PRAGMA user_version = 2");
         }},
        {"a store whose table has another column",
         [](const fs::path& file) {
             MakeRealStore(file);
             RawDatabase(file).Exec("ALTER TABLE prefs ADD COLUMN extra");
         }},
        {"a store with another table beside its own",
         [](const fs::path& file) {
             MakeRealStore(file);
             RawDatabase(file).Exec("CREATE TABLE extra (x)");
         }},
        {"a folder where the file should be", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_FALSE(folder.Path().empty());
        const fs::path file = folder.Path() / "prefs.sqlite3";
        const fs::path damaged = WithSuffix(file, ".damaged");
        c.make(file);
        const bool isFile = fs::is_regular_file(file);
        const std::string original = isFile ? ReadBytes(file) : std::string();
        capture_.Clear();
        {
            std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, log_);
            ASSERT_NE(store, nullptr) << Lines();
            ASSERT_EQ(capture_.Lines().size(), 1u) << Lines();
            const std::string& line = capture_.Lines()[0];
            EXPECT_EQ(line.find('\n'), std::string::npos) << "the report is more than one line: " << line;
            EXPECT_NE(line.find(file.string() + " "), std::string::npos) << line;
            EXPECT_NE(line.find(damaged.string() + " "), std::string::npos) << line;
            ASSERT_TRUE(fs::exists(damaged));
            if (isFile) {
                EXPECT_TRUE(ReadBytes(damaged) == original) << "the moved file has other bytes";
            }
            EXPECT_FALSE(store->HasKey("Rang"));
            store->SetInt("Rang", 1);
        }
        capture_.Clear();
        std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, log_);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Rang", 0), 1);
        EXPECT_TRUE(capture_.Lines().empty()) << Lines();
    }
}

TEST_F(SqlitePrefStoreTest, MovedAsideFilesAreNumberedAndLeaveNoLogBehind) {
    WriteBytes(WithSuffix(File(), ".damaged"), "first");
    WriteBytes(WithSuffix(File(), ".damaged-2"), "second");
    WriteBytes(File(), RandomBytes(4096, 3));
    WriteBytes(WithSuffix(File(), "-wal"), "log of the damaged file");

    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(capture_.Lines().size(), 1u) << Lines();
    const fs::path third = WithSuffix(File(), ".damaged-3");
    EXPECT_NE(capture_.Lines()[0].find(third.string() + " "), std::string::npos) << Lines();
    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".damaged")), "first");
    EXPECT_EQ(ReadBytes(WithSuffix(File(), ".damaged-2")), "second");
    EXPECT_TRUE(ReadBytes(third) == RandomBytes(4096, 3));
    // A log left beside the new file could be played back into it.
    EXPECT_FALSE(fs::exists(WithSuffix(File(), "-wal")));
    store->SetInt("Rang", 1);
    EXPECT_EQ(store->GetInt("Rang", 0), 1);
}

TEST_F(SqlitePrefStoreTest, EntriesOfNoKnownTypeReadAsDefaultsWithOneLogLine) {
    {
        std::unique_ptr<SqlitePrefStore> store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("Rang", 2);
        store->SetString("Map", "Riverside");
    }
    RawDatabase(File()).Exec(
        "INSERT INTO prefs VALUES (CAST('Unknown kind' AS BLOB), 9, 1);"
        "INSERT INTO prefs VALUES (CAST('Too big' AS BLOB), 1, 1099511627776);"
        "INSERT INTO prefs VALUES (CAST('Float as text' AS BLOB), 2, 'abc');"
        "INSERT INTO prefs VALUES (CAST('Kind as text' AS BLOB), 'int', 1)");

    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(capture_.Lines().size(), 1u) << Lines();
    EXPECT_TRUE(capture_.Contains("4 entries")) << Lines();
    EXPECT_FALSE(fs::exists(WithSuffix(File(), ".damaged")));
    EXPECT_EQ(store->GetInt("Rang", 0), 2);
    EXPECT_EQ(store->GetString("Map", ""), "Riverside");
    EXPECT_FALSE(store->HasKey("Unknown kind"));
    EXPECT_EQ(store->GetInt("Too big", -1), -1);
    EXPECT_EQ(store->GetFloat("Float as text", 0.5f), 0.5f);
    EXPECT_EQ(store->GetInt("Kind as text", -1), -1);
}

TEST_F(SqlitePrefStoreTest, ASetThatCannotBeSavedIsKeptInMemoryAndLoggedOnce) {
    const fs::path data = folder_.Path() / "data";
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(data / "prefs.sqlite3", log_);
    ASSERT_NE(store, nullptr);
    store->SetInt("KP", 1);
    fs::remove_all(data);

    // A game that keeps setting every frame must not flood the log.
    for (int32_t kp = 2; kp <= 20; ++kp) {
        store->SetInt("KP", kp);
    }
    store->SetString("Map", "Three hills");
    store->SetFloat("rotSpeed", 0.7f);

    EXPECT_EQ(store->GetInt("KP", 0), 20);
    EXPECT_EQ(store->GetString("Map", ""), "Three hills");
    EXPECT_EQ(store->GetFloat("rotSpeed", 0.0f), 0.7f);
    EXPECT_TRUE(store->HasUnsavedChanges());
    ASSERT_EQ(capture_.Lines().size(), 1u) << Lines();
    EXPECT_TRUE(capture_.Contains("cannot save")) << Lines();
    store.reset();
    // Closing tries once more, and says what is lost.
    ASSERT_EQ(capture_.Lines().size(), 2u) << Lines();
    EXPECT_TRUE(capture_.Contains("3 changes could not be saved")) << Lines();
}

TEST_F(SqlitePrefStoreTest, SetsThatFailedAreSavedByTheNextSetThatSucceeds) {
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_NE(store, nullptr);
    {
        // Another program holding the file locked makes every write fail.
        RawDatabase blocker(File());
        blocker.Exec("BEGIN EXCLUSIVE");
        store->SetInt("Rang", 3);
        store->SetString("Map", "Riverside");
        EXPECT_TRUE(store->HasUnsavedChanges());
        EXPECT_EQ(store->GetInt("Rang", 0), 3);
        blocker.Exec("ROLLBACK");
    }
    store->SetFloat("rotSpeed", 0.25f);
    EXPECT_FALSE(store->HasUnsavedChanges());
    ASSERT_EQ(capture_.Lines().size(), 2u) << Lines();
    EXPECT_NE(capture_.Lines()[0].find("cannot save"), std::string::npos) << Lines();
    EXPECT_NE(capture_.Lines()[1].find("works again"), std::string::npos) << Lines();

    // The once-only line is said again when saving fails again.
    {
        RawDatabase blocker(File());
        blocker.Exec("BEGIN EXCLUSIVE");
        store->SetInt("Level", 2);
        blocker.Exec("ROLLBACK");
    }
    ASSERT_EQ(capture_.Lines().size(), 3u) << Lines();
    EXPECT_NE(capture_.Lines()[2].find("cannot save"), std::string::npos) << Lines();
    // Closing the store saves what is still unsaved.
    store.reset();
    EXPECT_EQ(capture_.Lines().size(), 3u) << Lines();

    store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Rang", 0), 3);
    EXPECT_EQ(store->GetString("Map", ""), "Riverside");
    EXPECT_EQ(store->GetFloat("rotSpeed", 0.0f), 0.25f);
    EXPECT_EQ(store->GetInt("Level", 0), 2);
}

TEST_F(SqlitePrefStoreTest, AFileLockedByAnotherProgramIsLeftAsItIs) {
    {
        std::unique_ptr<SqlitePrefStore> store = Open();
        ASSERT_NE(store, nullptr);
        store->SetInt("Rang", 3);
    }
    {
        RawDatabase blocker(File());
        blocker.Exec("BEGIN EXCLUSIVE");
        EXPECT_EQ(Open(), nullptr);
        ASSERT_EQ(capture_.Lines().size(), 1u) << Lines();
        EXPECT_TRUE(capture_.Contains("locked")) << Lines();
        EXPECT_FALSE(fs::exists(WithSuffix(File(), ".damaged")));
        blocker.Exec("ROLLBACK");
    }
    std::unique_ptr<SqlitePrefStore> store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Rang", 0), 3);
}

TEST_F(SqlitePrefStoreTest, GivesNoStoreWhenNoFileCanBeCreated) {
    const fs::path notAFolder = folder_.Path() / "not a folder";
    WriteBytes(notAFolder, "a file");
    const fs::path file = notAFolder / "prefs.sqlite3";
    EXPECT_EQ(SqlitePrefStore::Open(file, log_), nullptr);
    ASSERT_EQ(capture_.Lines().size(), 1u) << Lines();
    EXPECT_TRUE(capture_.Contains(file.string())) << Lines();
    EXPECT_EQ(ReadBytes(notAFolder), "a file");
}

// A game killed at any moment (by the system, a crash or the player) keeps every set that had returned. A child
// process writes in a loop and reports each set that returned; the parent kills it at a random moment and checks
// the file.
constexpr int crashRounds = 40;
constexpr uint32_t maxSetsPerRound = 5000;
// What the child reports besides the index of each set that returned.
constexpr uint32_t childReady = 0xffffffffu;
constexpr uint32_t childTrouble = 0xfffffffeu;

std::string CrashKey(int round, uint32_t index) {
    return "round " + std::to_string(round) + " set " + std::to_string(index);
}

int32_t CrashInt(int round, uint32_t index) {
    return -(round * 100000 + static_cast<int32_t>(index));
}

// NaNs with a payload: a float that went through anything but its bits would lose them.
uint32_t CrashFloatBits(int round, uint32_t index) {
    return 0x7fc00000u | (static_cast<uint32_t>(round) << 16) | (index & 0xffffu);
}

std::string CrashString(int round, uint32_t index) {
    return "set " + std::to_string(index) + " of round " + std::to_string(round) + ": it's \"quoted\"";
}

void PutCrashValue(PrefStore& store, int round, uint32_t index) {
    const std::string key = CrashKey(round, index);
    switch (index % 3) {
        case 0:
            store.SetInt(key, CrashInt(round, index));
            break;
        case 1:
            store.SetFloat(key, std::bit_cast<float>(CrashFloatBits(round, index)));
            break;
        default:
            store.SetString(key, CrashString(round, index));
            break;
    }
}

bool HasCrashValue(const PrefStore& store, int round, uint32_t index) {
    const std::string key = CrashKey(round, index);
    switch (index % 3) {
        case 0:
            return store.GetInt(key, 1) == CrashInt(round, index);
        case 1:
            return std::bit_cast<uint32_t>(store.GetFloat(key, 0.0f)) == CrashFloatBits(round, index);
        default:
            return store.GetString(key, "") == CrashString(round, index);
    }
}

// Every fourth set of a round is followed by a course choice, its four keys in one batch: the choices come in turn
// from these, so that the choice on the file after a kill tells which batch it came from.
struct CourseChoice {
    const char* map;
    const char* dist;
    int32_t rang;
    int32_t distNum;
};
constexpr CourseChoice courseChoices[] = {
    {"Study map", "Distance 2", 2, 2}, {"Riverside", "Distance 5", 5, 20}, {"Three hills", "For beginer", 0, 9}};
constexpr uint32_t setsPerChoice = 4;

bool ChoosesAfter(uint32_t index) {
    return index % setsPerChoice == setsPerChoice - 1;
}

const CourseChoice& ChoiceAfter(uint32_t index) {
    return courseChoices[(index / setsPerChoice) % std::size(courseChoices)];
}

void PutChoice(PrefStore& store, const CourseChoice& choice) {
    store.SetAll(PrefBatch()
                     .SetString("Map", choice.map)
                     .SetString("Dist", choice.dist)
                     .SetInt("Rang", choice.rang)
                     .SetInt("DistNum", choice.distNum));
}

// The choice the store holds, whole; nothing when it holds none of the keys or a mix of choices.
const CourseChoice* StoredChoice(const PrefStore& store) {
    for (const CourseChoice& choice : courseChoices) {
        if (store.GetString("Map", "") == choice.map && store.GetString("Dist", "") == choice.dist &&
            store.GetInt("Rang", -1) == choice.rang && store.GetInt("DistNum", -1) == choice.distNum) {
            return &choice;
        }
    }
    return nullptr;
}

void Report(int out, uint32_t value) {
    if (write(out, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) {
        _exit(2);
    }
}

// A writing child's whole life: no test macros, no destructors, no exit handlers. It opens the store and says it is
// ready, then makes each of its sets in turn and reports each one that returned with nothing logged and nothing left
// unsaved.
template <typename Put>
[[noreturn]] void WriteAndReport(const fs::path& file, int out, uint32_t sets, const Put& put) {
    base::Log log;
    bool troubled = false;
    log.AddSink([&troubled](std::string_view) { troubled = true; });
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, log);
    if (store == nullptr || troubled) {
        Report(out, childTrouble);
        _exit(1);
    }
    Report(out, childReady);
    for (uint32_t index = 0; index < sets; ++index) {
        put(*store, index);
        if (troubled || store->HasUnsavedChanges()) {
            Report(out, childTrouble);
            _exit(1);
        }
        Report(out, index);
    }
    _exit(0);
}

[[noreturn]] void WriteUntilKilled(const fs::path& file, int round, int out) {
    WriteAndReport(file, out, maxSetsPerRound, [round](PrefStore& store, uint32_t index) {
        PutCrashValue(store, round, index);
        if (ChoosesAfter(index)) {
            PutChoice(store, ChoiceAfter(index));
        }
    });
}

// Collects the child's reports from the pipe.
class Reports {
public:
    explicit Reports(int in) : in_(in) {}

    // Reads until the deadline, the end of the pipe, or (if asked) the child's ready report.
    // Reads until the deadline, or sooner once the child is ready (stopWhenReady) and has reported at least
    // leastSets sets.
    void ReadUntil(std::chrono::steady_clock::time_point deadline, bool stopWhenReady, uint32_t leastSets = 0) {
        while (!ended_ && !(stopWhenReady && ready_ && setCount_ >= leastSets)) {
            const auto left = deadline - std::chrono::steady_clock::now();
            if (left <= std::chrono::nanoseconds::zero()) {
                return;
            }
            const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            const timespec timeout{static_cast<time_t>(nanoseconds / 1000000000),
                                   static_cast<long>(nanoseconds % 1000000000)};
            pollfd poll{in_, POLLIN, 0};
            if (ppoll(&poll, 1, &timeout, nullptr) > 0) {
                ReadSome();
            }
        }
    }
    void ReadToEnd() {
        while (!ended_) {
            ReadSome();
        }
    }

    bool Ready() const { return ready_; }
    bool Troubled() const { return troubled_; }
    // Every set the child reported as returned: its indexes are 0 ... count - 1.
    uint32_t SetCount() const { return setCount_; }

private:
    void ReadSome() {
        char buffer[4096];
        const ssize_t got = read(in_, buffer, sizeof buffer);
        if (got <= 0) {
            ended_ = got == 0 || errno != EINTR;
            return;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
        std::size_t used = 0;
        for (; used + sizeof(uint32_t) <= pending_.size(); used += sizeof(uint32_t)) {
            uint32_t value = 0;
            std::memcpy(&value, pending_.data() + used, sizeof value);
            if (value == childReady) {
                ready_ = true;
            } else if (value == setCount_ && value != childTrouble) {
                ++setCount_;
            } else {
                // The child's trouble, or a count out of turn.
                troubled_ = true;
            }
        }
        pending_.erase(0, used);
    }

    int in_ = -1;
    std::string pending_ = {};
    bool ended_ = false;
    bool ready_ = false;
    bool troubled_ = false;
    uint32_t setCount_ = 0;
};

// Forks a child that runs body (which never returns) with the pipe it reports on, and kills it. Most rounds kill the
// child while it writes, once its first write has returned, so that every such round has a write to keep however
// slowly a loaded machine writes; every fourth counts the delay from the fork, so that some kills land while it opens
// (or, in the first round, creates) the file. Returns how many writes it reported as returned.
template <typename Body>
uint32_t KillAtRandom(int round, std::chrono::microseconds delay, const Body& body) {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return 0;
    }
    const auto forked = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        body(ends[1]);
    }
    close(ends[1]);
    EXPECT_GE(child, 0);
    Reports reports(ends[0]);
    if (round % 4 != 0) {
        reports.ReadUntil(forked + std::chrono::seconds(20), true, 1);
        EXPECT_GE(reports.SetCount(), 1u) << "the child wrote nothing in 20 s";
        reports.ReadUntil(std::chrono::steady_clock::now() + delay, false);
    } else {
        reports.ReadUntil(forked + delay, false);
    }
    kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    reports.ReadToEnd();
    close(ends[0]);
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "the child ended with status " << status;
    EXPECT_FALSE(reports.Troubled()) << "the child logged a line or reported out of order";
    return reports.SetCount();
}

TEST(SqlitePrefStoreCrashTest, EverySetThatReturnedSurvivesAKilledProcess) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path file = folder.Path() / "prefs.sqlite3";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    std::vector<uint32_t> setsPerRound;

    for (int round = 0; round < crashRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint32_t sets = KillAtRandom(round, std::chrono::microseconds(delayMicroseconds(random)),
                                           [&file, round](int out) { WriteUntilKilled(file, round, out); });
        setsPerRound.push_back(sets);

        base::Log log;
        base::LogCapture capture(log);
        std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, log);
        ASSERT_NE(store, nullptr);
        for (const std::string& line : capture.Lines()) {
            ADD_FAILURE() << "opening after the kill logged: " << line;
        }
        int missing = 0;
        for (int earlier = 0; earlier <= round; ++earlier) {
            for (uint32_t index = 0; index < setsPerRound[static_cast<std::size_t>(earlier)]; ++index) {
                if (!HasCrashValue(*store, earlier, index) && ++missing <= 5) {
                    ADD_FAILURE() << "lost or wrong after the kill: " << CrashKey(earlier, index);
                }
            }
        }
        ASSERT_EQ(missing, 0);

        // The course is always one choice whole. Once a round has reported a choice, the file holds it or the one
        // after it, whose batch may have been committed when the kill came before its report.
        const bool anyKey =
            store->HasKey("Map") || store->HasKey("Dist") || store->HasKey("Rang") || store->HasKey("DistNum");
        const CourseChoice* stored = StoredChoice(*store);
        EXPECT_TRUE(stored != nullptr || !anyKey)
            << "a torn course: \"" << store->GetString("Map", "") << "\", \"" << store->GetString("Dist", "")
            << "\", Rang " << store->GetInt("Rang", -1) << ", DistNum " << store->GetInt("DistNum", -1);
        const uint32_t count = sets;
        if (count >= setsPerChoice) {
            const uint32_t lastChosen = (count - setsPerChoice) / setsPerChoice * setsPerChoice + setsPerChoice - 1;
            EXPECT_TRUE(stored == &ChoiceAfter(lastChosen) || stored == &ChoiceAfter(lastChosen + setsPerChoice))
                << "the course is not the last one chosen, nor the one after it";
        }
    }
    uint32_t total = 0;
    for (const uint32_t count : setsPerRound) {
        total += count;
    }
    std::printf("killed %d writers after %u sets in all\n", crashRounds, total);
}

// A game killed while a finish is being stored keeps the run whole or not at all, beside the preferences: a child
// finishes runs in a loop, each stored with its punches and track, and reports each one stored; the parent kills
// it at a random moment and finds every reported run whole, and no run in part (the last one may be there unreported,
// its commit done before the report).
RunRecord CrashRun(int round, uint32_t index) {
    RunRecord run;
    run.map = "Study map";
    run.distance = "round " + std::to_string(round) + " finish " + std::to_string(index);
    run.level = static_cast<int32_t>(index % 3);
    run.steering = static_cast<int32_t>(index % 2);
    run.date = 1798000000 + round * 10000 + static_cast<int64_t>(index);
    const size_t punches = 7 + index % 5;
    for (size_t k = 0; k < punches; ++k) {
        run.punches.push_back(static_cast<float>(k) * 10.5f);
    }
    run.time = run.punches.back();
    const size_t samples = 200 + (index % 7) * 150;
    for (size_t k = 0; k < samples; ++k) {
        const float t = static_cast<float>(k) * 0.25f;
        run.track.push_back({t,
                             {static_cast<float>(round) + t * 3.0f, 10.0f + static_cast<float>(k % 13) * 0.01f,
                              static_cast<float>(index) - t * 2.5f}});
    }
    return run;
}

// The run as stored equals the one made: every punch and every sample, the latter to the centimetre.
bool SameRun(const RunRecord& stored, const RunRecord& made) {
    if (stored.map != made.map || stored.distance != made.distance || stored.level != made.level ||
        stored.steering != made.steering || stored.date != made.date || stored.punches != made.punches ||
        stored.track.size() != made.track.size()) {
        return false;
    }
    for (size_t k = 0; k < made.track.size(); ++k) {
        const TrackSample& a = stored.track[k];
        const TrackSample& b = made.track[k];
        if (std::fabs(a.time - b.time) > 0.0005f || base::Vector3::Distance(a.position, b.position) > 0.01f) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void FinishUntilKilled(const fs::path& file, int round, int out) {
    base::Log log;
    bool troubled = false;
    log.AddSink([&troubled](std::string_view) { troubled = true; });
    std::unique_ptr<RunHistory> history = RunHistory::Open(file, log);
    if (history == nullptr || troubled) {
        Report(out, childTrouble);
        _exit(1);
    }
    Report(out, childReady);
    for (uint32_t index = 0; index < maxSetsPerRound; ++index) {
        if (!history->Add(CrashRun(round, index)).has_value() || troubled) {
            Report(out, childTrouble);
            _exit(1);
        }
        Report(out, index);
    }
    _exit(0);
}

TEST(RunHistoryCrashTest, AFinishBeingStoredIsKeptWholeOrNotAtAllAfterAKill) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path file = folder.Path() / RunHistory::fileName;
    std::mt19937 random(20261226);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    std::vector<uint32_t> storedPerRound;
    constexpr int rounds = 24;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint32_t stored = KillAtRandom(round, std::chrono::microseconds(delayMicroseconds(random)),
                                             [&file, round](int out) { FinishUntilKilled(file, round, out); });
        storedPerRound.push_back(stored);

        base::Log log;
        base::LogCapture capture(log);
        std::unique_ptr<RunHistory> history = RunHistory::Open(file, log);
        ASSERT_NE(history, nullptr);
        for (const std::string& line : capture.Lines()) {
            ADD_FAILURE() << "opening after the kill logged: " << line;
        }
        std::vector<uint32_t> found(static_cast<size_t>(round) + 1, 0);
        for (const RunRecord& listed : history->List()) {
            const std::optional<RunRecord> run = history->Find(listed.id);
            ASSERT_TRUE(run.has_value()) << listed.distance;
            int earlier = -1;
            unsigned index = 0;
            ASSERT_EQ(std::sscanf(run->distance.c_str(), "round %d finish %u", &earlier, &index), 2) << run->distance;
            ASSERT_TRUE(earlier >= 0 && earlier <= round);
            EXPECT_TRUE(SameRun(*run, CrashRun(earlier, index))) << "a torn or wrong run: " << run->distance;
            EXPECT_EQ(index, found[static_cast<size_t>(earlier)]) << "runs out of order or missing before " << index;
            found[static_cast<size_t>(earlier)] = index + 1;
        }
        for (int earlier = 0; earlier <= round; ++earlier) {
            const uint32_t reported = storedPerRound[static_cast<size_t>(earlier)];
            const uint32_t kept = found[static_cast<size_t>(earlier)];
            // Every stored run that was reported is there, and at most the one after it.
            EXPECT_TRUE(kept == reported || kept == reported + 1)
                << "round " << earlier << ": " << reported << " reported, " << kept << " kept";
            // The unreported one counts as reported from here on: it is on the disk.
            storedPerRound[static_cast<size_t>(earlier)] = kept;
        }
    }
}

// Games started together on a new data folder, as a player who taps twice or a desktop that starts several: each
// process waits for the others' signal to go, opens (and maybe creates) the store, makes a few sets and a course
// choice, and reports each set that returned with nothing left unsaved. No start may go without its preferences,
// move the file aside or lose a set it was told was saved.
constexpr int startRounds = 50;
// Four at once, the most a desktop is likely to start, in fewer rounds.
constexpr int startRoundsOfFour = 20;
constexpr uint32_t setsPerStart = 3;

std::string StartKey(int process, uint32_t index) {
    return "process " + std::to_string(process) + " set " + std::to_string(index);
}

[[noreturn]] void StartAndWrite(const fs::path& file, int process, int go, int out) {
    char signal = 0;
    if (read(go, &signal, 1) < 0) {
        _exit(2);
    }
    WriteAndReport(file, out, setsPerStart, [process](PrefStore& store, uint32_t index) {
        if (index + 1 == setsPerStart) {
            PutChoice(store, courseChoices[static_cast<std::size_t>(process) % std::size(courseChoices)]);
        } else {
            store.SetInt(StartKey(process, index), process * 100 + static_cast<int32_t>(index));
        }
    });
}

TEST(SqlitePrefStoreStartTest, GamesStartingTogetherOnANewFolderAllKeepTheirPreferences) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    int started = 0;
    for (const int processes : {2, 3, 4}) {
        for (int round = 0; round < (processes == 4 ? startRoundsOfFour : startRounds); ++round) {
            SCOPED_TRACE(std::to_string(processes) + " processes, round " + std::to_string(round));
            // The data folder itself is new too: the starts create it together.
            const fs::path file =
                folder.Path() / (std::to_string(processes) + "-" + std::to_string(round)) / "data" / "prefs.sqlite3";
            int go[2] = {-1, -1};
            ASSERT_EQ(pipe(go), 0);
            std::vector<pid_t> children;
            std::vector<std::unique_ptr<Reports>> reports;
            std::vector<int> reading;
            for (int process = 0; process < processes; ++process) {
                int ends[2] = {-1, -1};
                ASSERT_EQ(pipe(ends), 0);
                const pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    close(go[1]);
                    close(ends[0]);
                    StartAndWrite(file, process, go[0], ends[1]);
                }
                close(ends[1]);
                children.push_back(child);
                reading.push_back(ends[0]);
                reports.push_back(std::make_unique<Reports>(ends[0]));
            }
            // Closing the signal's pipe lets every child go at once.
            close(go[0]);
            close(go[1]);
            for (int process = 0; process < processes; ++process) {
                const std::size_t at = static_cast<std::size_t>(process);
                reports[at]->ReadToEnd();
                close(reading[at]);
                int status = 0;
                ASSERT_EQ(waitpid(children[at], &status, 0), children[at]);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "process " << process << " ended with status " << status;
                EXPECT_TRUE(reports[at]->Ready()) << "process " << process << " started without its preferences";
                EXPECT_FALSE(reports[at]->Troubled()) << "process " << process << " logged a line or lost a set";
            }
            started += processes;

            EXPECT_TRUE(OtherFiles(file).empty()) << "a start left " << OtherFiles(file).front();
            base::Log log;
            base::LogCapture capture(log);
            const std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, log);
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
            for (int process = 0; process < processes; ++process) {
                const uint32_t saved =
                    std::min(reports[static_cast<std::size_t>(process)]->SetCount(), setsPerStart - 1);
                for (uint32_t index = 0; index < saved; ++index) {
                    EXPECT_EQ(store->GetInt(StartKey(process, index), -1), process * 100 + static_cast<int32_t>(index))
                        << "lost: " << StartKey(process, index);
                }
            }
            // The last choice made wins, whole.
            EXPECT_NE(StoredChoice(*store), nullptr);
            if (HasFailure()) {
                return;
            }
        }
    }
    std::printf("%d games started in twos, threes and fours on new folders\n", started);
}

}  // namespace
}  // namespace kite::engine
