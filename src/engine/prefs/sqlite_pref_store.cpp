#include "engine/prefs/sqlite_pref_store.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "base/assert.h"
#include "base/printable.h"
#include "engine/prefs/damaged_file.h"

namespace kite::engine {

namespace {

// Marks a file as ours ("Kite"), so that another program's database is never taken for preferences.
constexpr int32_t applicationId = 0x4B697465;
// The layout below; a file with another number comes from a game that keeps its preferences differently.
constexpr int32_t layoutVersion = 1;
// Keys and strings are blobs so that any bytes survive; a float is kept as its 32 bits, so that every float, NaNs
// included, comes back exactly.
constexpr const char* layoutSql =
    "CREATE TABLE prefs (key BLOB NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";

// What the kind column holds for each type of value.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

// Binds bytes as a blob; an empty view may have no data, and a blob without data would be NULL.
int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    const char* data = bytes.empty() ? "" : bytes.data();
    return sqlite3_bind_blob64(statement, index, data, bytes.size(), SQLITE_STATIC);
}

// The bytes of a blob or text column; a zero-length blob has no data.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (data == nullptr || size <= 0) {
        return {};
    }
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

bool IsBytes(sqlite3_stmt* statement, int column) {
    const int type = sqlite3_column_type(statement, column);
    return type == SQLITE_BLOB || type == SQLITE_TEXT;
}

}  // namespace

// Why the file could not be used. A busy file belongs to another running program, and a disk without space for a
// new store is no fault of the file: both are left alone. A file that cannot be read (no permission, an input or
// output error, no memory, or any other failure of a statement) may be a healthy one and is left alone too. Only a
// file that is no database, is corrupt, fails its integrity check or holds a layout this game does not know is
// unusable.
struct SqlitePrefStore::Failure {
    enum class Trouble { None, Busy, NoSpace, Unreadable, Unusable };
    Trouble trouble = Trouble::None;
    std::string reason = {};

    static Failure Unusable(std::string reason) { return Failure{Trouble::Unusable, std::move(reason)}; }
    bool Failed() const { return trouble != Trouble::None; }
};

// What a file holds besides the values: its marks and its tables.
struct SqlitePrefStore::Layout {
    int64_t id = 0;
    int64_t version = 0;
    int tables = 0;
    bool onlyOurTable = true;

    bool Empty() const { return tables == 0 && id == 0 && version == 0; }
};

void SqlitePrefStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close(database);
}

void SqlitePrefStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, base::Log& log, const Waits& waits)
    : file_(std::move(file)), log_(log), waits_(waits) {}

SqlitePrefStore::~SqlitePrefStore() {
    if (unsaved_.empty() || !database_) {
        return;
    }
    // One last try for the sets that failed.
    std::string error;
    if (!Write(nullptr, 0, error)) {
        log_.Write("Preferences: " + std::to_string(unsaved_.size()) + " changes could not be saved to " +
                   file_.string() + " (" + error + ") and are lost");
    }
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& file, base::Log& log,
                                                       const Waits& waits) {
    KITE_ASSERT(!file.empty());
    std::error_code error;
    // SQLite reads a name that starts with "file:" as a URI; an absolute path never does.
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    if (error) {
        log.Write("Preferences: cannot resolve " + file.string() + " (" + error.message() + ")");
        return nullptr;
    }
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        log.Write("Preferences: cannot create the folder " + path.parent_path().string() + " for " + path.string() +
                  " (" + error.message() + ")");
        return nullptr;
    }

    const bool existed = PathExists(path);
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path, log, waits));
    const Failure failure = store->Connect();
    if (!failure.Failed()) {
        return store;
    }
    // The file must be closed before it can be moved.
    store.reset();
    if (failure.trouble == Failure::Trouble::Busy) {
        log.Write("Preferences: " + path.string() + " is locked by another program (" + failure.reason +
                  "); preferences are not opened");
        return nullptr;
    }
    if (failure.trouble == Failure::Trouble::NoSpace) {
        log.Write("Preferences: no space on the disk to open " + path.string() + " (" + failure.reason +
                  "); it is left as it is and preferences are not opened");
        return nullptr;
    }
    if (!existed) {
        log.Write("Preferences: cannot create " + path.string() + " (" + failure.reason + ")");
        return nullptr;
    }
    // Only a file's contents can be damaged: a file that cannot be read may hold a player's values, and moving it
    // aside would lose them from the next start on. Anything else in its place (a folder) is moved aside.
    std::error_code typeError;
    if (failure.trouble == Failure::Trouble::Unreadable && std::filesystem::is_regular_file(path, typeError)) {
        log.Write("Preferences: cannot read " + path.string() + " (" + failure.reason +
                  "); it is left as it is and preferences are not opened");
        return nullptr;
    }

    std::string moveError;
    const std::optional<std::filesystem::path> target = MoveAside(path, moveError);
    if (!target) {
        log.Write("Preferences: cannot use " + path.string() + " (" + failure.reason + ") and cannot move it aside (" +
                  moveError + ")");
        return nullptr;
    }
    log.Write("Preferences: cannot use " + path.string() + " (" + failure.reason + "); moved it to " +
              target->string() + " and started with empty preferences");

    store.reset(new SqlitePrefStore(path, log, waits));
    const Failure retry = store->Connect();
    if (retry.Failed()) {
        log.Write("Preferences: cannot create " + path.string() + " (" + retry.reason + ")");
        return nullptr;
    }
    return store;
}

SqlitePrefStore::Failure SqlitePrefStore::FailureOf(int code) const {
    const int primary = code & 0xff;
    Failure::Trouble trouble = Failure::Trouble::Unreadable;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        trouble = Failure::Trouble::Busy;
    } else if (primary == SQLITE_FULL) {
        trouble = Failure::Trouble::NoSpace;
    } else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT) {
        trouble = Failure::Trouble::Unusable;
    }
    const char* message = database_ ? sqlite3_errmsg(database_.get()) : sqlite3_errstr(code);
    return Failure{trouble, message};
}

SqlitePrefStore::Failure SqlitePrefStore::Connect() {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database_.reset(database);
    if (opened != SQLITE_OK) {
        return FailureOf(opened);
    }
    sqlite3_busy_timeout(database, static_cast<int>(waits_.open.count()));
    // Each set is one transaction that is on the disk when it commits.
    int code = sqlite3_exec(database, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return FailureOf(code);
    }
    Failure failure = CheckIntegrity();
    if (!failure.Failed()) {
        failure = CheckLayout();
    }
    if (failure.Failed()) {
        return failure;
    }
    // A rollback journal keeps everything in the one file (and its short-lived journal), which is what moving a
    // damaged file aside relies on.
    code = sqlite3_exec(database, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return FailureOf(code);
    }
    failure = Load();
    if (failure.Failed()) {
        return failure;
    }
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    write_ = Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (!begin_ || !commit_ || !rollback_ || !write_) {
        return FailureOf(sqlite3_errcode(database));
    }
    sqlite3_busy_timeout(database, static_cast<int>(waits_.save.count()));
    return {};
}

SqlitePrefStore::Statement SqlitePrefStore::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

SqlitePrefStore::Failure SqlitePrefStore::CheckIntegrity() {
    const Statement check = Prepare("PRAGMA integrity_check");
    if (!check) {
        return FailureOf(sqlite3_errcode(database_.get()));
    }
    // The check reports each problem it finds, as rows or as lines of one row: the first few are enough to tell what
    // happened, and the report stays one line of the log.
    constexpr std::size_t problemsShown = 3;
    std::vector<std::string> problems;
    std::size_t problemCount = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(check.get())) == SQLITE_ROW) {
        std::istringstream rows(ColumnBytes(check.get(), 0));
        for (std::string problem; std::getline(rows, problem);) {
            // "*** in database main ***" heads the problems of each database, of which the store has one.
            if (problem.empty() || problem == "ok" || problem.starts_with("*** ")) {
                continue;
            }
            if (++problemCount <= problemsShown) {
                problems.push_back(problem);
            }
        }
    }
    if (code != SQLITE_DONE) {
        return FailureOf(code);
    }
    if (problemCount == 0) {
        return {};
    }
    std::string summary = "integrity check: ";
    for (std::size_t index = 0; index < problems.size(); ++index) {
        summary += (index == 0 ? "" : "; ") + base::Printable(problems[index]);
    }
    if (problemCount > problems.size()) {
        summary += "; and " + std::to_string(problemCount - problems.size()) + " more problems";
    }
    return Failure::Unusable(summary);
}

SqlitePrefStore::Failure SqlitePrefStore::ReadLayout(Layout& layout) {
    const auto readNumber = [this](const char* sql, int64_t& number) {
        const Statement statement = Prepare(sql);
        if (!statement) {
            return sqlite3_errcode(database_.get());
        }
        int code = sqlite3_step(statement.get());
        if (code == SQLITE_ROW) {
            number = sqlite3_column_int64(statement.get(), 0);
            code = sqlite3_step(statement.get());
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    };
    layout = Layout{};
    int code = readNumber("PRAGMA application_id", layout.id);
    if (code == SQLITE_OK) {
        code = readNumber("PRAGMA user_version", layout.version);
    }
    if (code != SQLITE_OK) {
        return FailureOf(code);
    }
    const Statement objects = Prepare("SELECT type, name, sql FROM sqlite_master");
    if (!objects) {
        return FailureOf(sqlite3_errcode(database_.get()));
    }
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
        ++layout.tables;
        layout.onlyOurTable = layout.onlyOurTable && ColumnBytes(objects.get(), 0) == "table" &&
                              ColumnBytes(objects.get(), 1) == "prefs" && ColumnBytes(objects.get(), 2) == layoutSql;
    }
    if (code != SQLITE_DONE) {
        return FailureOf(code);
    }
    return {};
}

SqlitePrefStore::Failure SqlitePrefStore::CheckLayout() {
    sqlite3* database = database_.get();
    const auto giveUp = [database](Failure why) {
        if (sqlite3_get_autocommit(database) == 0) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return why;
    };
    // The marks and the tables are read in one transaction: another process may be creating them meanwhile.
    Layout layout;
    int code = sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return giveUp(FailureOf(code));
    }
    Failure failure = ReadLayout(layout);
    if (failure.Failed()) {
        return giveUp(failure);
    }
    code = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return giveUp(FailureOf(code));
    }
    if (layout.Empty()) {
        // A new (or empty) file, which another process may be creating the layout in at this moment: the layout is
        // read again in the transaction that creates it, and made only if it is still missing. The layout and its
        // marks go in one transaction, so that a crash leaves either an empty file or a complete one.
        code = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return giveUp(FailureOf(code));
        }
        failure = ReadLayout(layout);
        if (failure.Failed()) {
            return giveUp(failure);
        }
        if (layout.Empty()) {
            const std::string create = std::string(layoutSql) +
                                       "; PRAGMA application_id = " + std::to_string(applicationId) +
                                       "; PRAGMA user_version = " + std::to_string(layoutVersion);
            code = sqlite3_exec(database, create.c_str(), nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) {
                return giveUp(FailureOf(code));
            }
            layout = Layout{applicationId, layoutVersion, 1, true};
        }
        code = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return giveUp(FailureOf(code));
        }
    }
    if (layout.id != applicationId) {
        return Failure::Unusable("not a preferences database of this game");
    }
    if (layout.version != layoutVersion) {
        return Failure::Unusable("unknown layout version " + std::to_string(layout.version));
    }
    if (layout.tables != 1 || !layout.onlyOurTable) {
        return Failure::Unusable("unexpected tables");
    }
    return {};
}

SqlitePrefStore::Failure SqlitePrefStore::Load() {
    const Statement rows = Prepare("SELECT key, kind, value FROM prefs");
    if (!rows) {
        return FailureOf(sqlite3_errcode(database_.get()));
    }
    sqlite3_stmt* row = rows.get();
    int skipped = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        if (!IsBytes(row, 0) || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
            ++skipped;
            continue;
        }
        const std::string key = ColumnBytes(row, 0);
        const int64_t kind = sqlite3_column_int64(row, 1);
        const bool isNumber = sqlite3_column_type(row, 2) == SQLITE_INTEGER;
        const int64_t number = isNumber ? sqlite3_column_int64(row, 2) : 0;
        if (kind == static_cast<int64_t>(Kind::Int) && isNumber && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            mirror_.SetInt(key, static_cast<int32_t>(number));
        } else if (kind == static_cast<int64_t>(Kind::Float) && isNumber && number >= 0 &&
                   number <= std::numeric_limits<uint32_t>::max()) {
            mirror_.SetFloat(key, std::bit_cast<float>(static_cast<uint32_t>(number)));
        } else if (kind == static_cast<int64_t>(Kind::String) && IsBytes(row, 2)) {
            mirror_.SetString(key, ColumnBytes(row, 2));
        } else {
            ++skipped;
        }
    }
    if (code != SQLITE_DONE) {
        return FailureOf(code);
    }
    if (skipped > 0) {
        log_.Write("Preferences: " + std::to_string(skipped) + " entries of " + file_.string() +
                   " hold values of no known type; those keys read as their defaults");
    }
    return {};
}

int32_t SqlitePrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return mirror_.GetInt(key, defaultValue);
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) const {
    return mirror_.GetFloat(key, defaultValue);
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return mirror_.GetString(key, defaultValue);
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
    return mirror_.HasKey(key);
}

void SqlitePrefStore::SetInt(std::string_view key, int32_t value) {
    mirror_.SetInt(key, value);
    const Change change{std::string(key), PrefValue(std::in_place_type<int32_t>, value)};
    Save(&change, 1);
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    mirror_.SetFloat(key, value);
    const Change change{std::string(key), PrefValue(std::in_place_type<float>, value)};
    Save(&change, 1);
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    mirror_.SetString(key, value);
    const Change change{std::string(key), PrefValue(std::in_place_type<std::string>, value)};
    Save(&change, 1);
}

void SqlitePrefStore::SetAll(const PrefBatch& batch) {
    const std::vector<Change>& changes = batch.Changes();
    if (changes.empty()) {
        return;
    }
    mirror_.SetAll(batch);
    Save(changes.data(), changes.size());
}

void SqlitePrefStore::Save(const Change* changes, std::size_t count) {
    std::string error;
    if (Write(changes, count, error)) {
        unsaved_.clear();
        if (saveFailing_) {
            saveFailing_ = false;
            log_.Write("Preferences: saving to " + file_.string() + " works again; every change is saved");
        }
        return;
    }
    // Kept together, the changes of a batch are saved together by the next write that succeeds.
    for (std::size_t index = 0; index < count; ++index) {
        unsaved_.insert_or_assign(changes[index].key, changes[index].value);
    }
    // Said once: a game that keeps setting while the disk is full must not flood the log.
    if (!saveFailing_) {
        saveFailing_ = true;
        log_.Write("Preferences: cannot save to " + file_.string() + " (" + error +
                   "); changes are kept in memory and saved with the next set that succeeds");
    }
}

bool SqlitePrefStore::Write(const Change* changes, std::size_t count, std::string& error) {
    const auto isChanged = [changes, count](std::string_view key) {
        for (std::size_t index = 0; index < count; ++index) {
            if (changes[index].key == key) {
                return true;
            }
        }
        return false;
    };
    if (!Run(begin_.get(), error)) {
        return false;
    }
    bool written = true;
    // The older unsaved values first, so that a key set again in this write ends with its new value.
    for (auto entry = unsaved_.begin(); written && entry != unsaved_.end(); ++entry) {
        if (!isChanged(entry->first)) {
            written = BindRow(entry->first, entry->second, error) && Run(write_.get(), error);
        }
    }
    for (std::size_t index = 0; written && index < count; ++index) {
        written = BindRow(changes[index].key, changes[index].value, error) && Run(write_.get(), error);
    }
    if (written && Run(commit_.get(), error)) {
        return true;
    }
    // Some failures end the transaction by themselves; any other is rolled back here.
    if (sqlite3_get_autocommit(database_.get()) == 0) {
        std::string ignored;
        Run(rollback_.get(), ignored);
    }
    return false;
}

bool SqlitePrefStore::BindRow(std::string_view key, const PrefValue& value, std::string& error) {
    sqlite3_stmt* statement = write_.get();
    int code = BindBytes(statement, 1, key);
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
        code = code != SQLITE_OK ? code : sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
        code = code != SQLITE_OK ? code : sqlite3_bind_int64(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        code = code != SQLITE_OK ? code : sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
        code = code != SQLITE_OK ? code : sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(*real));
    } else {
        code = code != SQLITE_OK ? code : sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
        code = code != SQLITE_OK ? code : BindBytes(statement, 3, std::get<std::string>(value));
    }
    if (code != SQLITE_OK) {
        error = sqlite3_errstr(code);
        sqlite3_clear_bindings(statement);
        return false;
    }
    return true;
}

bool SqlitePrefStore::Run(sqlite3_stmt* statement, std::string& error) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        error = sqlite3_errmsg(database_.get());
    }
    sqlite3_reset(statement);
    // The bound key and value are views into the caller's strings.
    sqlite3_clear_bindings(statement);
    return done;
}

}  // namespace kite::engine
