/*
 * Stores finished runs in an SQLite file and reads them back over one connection that each
 * RunHistory owns. Open calls Connect, which sets up the connection and checks the file, then
 * CheckLayout, which creates the tables or compares them with the expected ones. Both report a
 * Failure, and its Trouble decides whether Open gives up or moves the file aside and tries once
 * more. After that, Add writes a run with its punches and track, List reads runs without tracks,
 * and Find reads one run in full. Statements are locals of the function that prepares them.
 */
#include "engine/prefs/run_history.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/assert.h"
#include "engine/prefs/damaged_file.h"

namespace kite::engine {

namespace {

// Marks a file as the game's run history ("KitR"), so that no other database is taken for one.
constexpr int32_t applicationId = 0x4B697452;
// The layout below; a file with another number was written by a game that keeps its runs differently.
constexpr int32_t layoutVersion = 1;
// CheckLayout compares this text, and that of punchesSql, with the SQL SQLite keeps in
// sqlite_master. Even a changed space makes existing files count as unusable, and Open then moves
// them aside.
constexpr const char* runsSql =
    "CREATE TABLE runs (id INTEGER PRIMARY KEY, map TEXT NOT NULL, distance TEXT NOT NULL, level INTEGER NOT NULL, "
    "steering INTEGER NOT NULL, date INTEGER NOT NULL, time REAL NOT NULL, track BLOB NOT NULL)";
constexpr const char* punchesSql =
    "CREATE TABLE punches (run INTEGER NOT NULL REFERENCES runs (id), number INTEGER NOT NULL, time REAL NOT NULL, "
    "PRIMARY KEY (run, number)) WITHOUT ROWID";

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Returns a null Statement when the SQL cannot be compiled, so callers must test it before use;
// the reason stays on the connection for sqlite3_errmsg. The -1 makes SQLite read up to the
// terminating zero.
Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return Statement(statement);
}

// The text is asked for before its size, because sqlite3_column_text may convert the value and the
// size must be that of the converted text. The bytes are copied since SQLite's pointer does not
// outlive the next step. NULL becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr && size > 0 ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                                       : std::string();
}

std::string ColumnBlob(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return data != nullptr && size > 0 ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                                       : std::string();
}

// One number from a statement of one row; false when it fails.
bool ReadNumber(sqlite3* database, const char* sql, int64_t& number) {
    const Statement statement = Prepare(database, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return false;
    }
    // Written only on success, so a failed read leaves the caller's number as it was.
    number = sqlite3_column_int64(statement.get(), 0);
    return true;
}

// The rows of a run's table, without its track.
constexpr const char* runColumns = "SELECT id, map, distance, level, steering, date, time";

// The column numbers follow the order of runColumns, so the two must change together. Punches and
// track stay empty here; ReadPunches and Find fill them.
RunRecord RunOf(sqlite3_stmt* row) {
    RunRecord run;
    run.id = sqlite3_column_int64(row, 0);
    run.map = ColumnText(row, 1);
    run.distance = ColumnText(row, 2);
    run.level = sqlite3_column_int(row, 3);
    run.steering = sqlite3_column_int(row, 4);
    run.date = sqlite3_column_int64(row, 5);
    run.time = static_cast<float>(sqlite3_column_double(row, 6));
    return run;
}

}  // namespace

void RunHistory::Closer::operator()(sqlite3* database) const {
    // sqlite3_close refuses to close a connection that still has unfinalised statements, so a
    // Statement must not outlive the call that prepared it.
    sqlite3_close(database);
}

RunHistory::RunHistory(std::filesystem::path file, base::Log& log) : file_(std::move(file)), log_(log) {}

RunHistory::~RunHistory() = default;

std::unique_ptr<RunHistory> RunHistory::Open(const std::filesystem::path& file, base::Log& log,
                                             std::chrono::milliseconds wait) {
    KITE_ASSERT(!file.empty());
    std::error_code error;
    // SQLite reads a name that starts with "file:" as a URI; an absolute path never does.
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    if (!error) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    if (error) {
        log.Write("Run history: cannot reach " + file.string() + " (" + error.message() + "); runs are not kept");
        return nullptr;
    }
    // Asked before Connect, because SQLite creates a missing file and the answer would then be
    // lost.
    const bool existed = PathExists(path);
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<RunHistory> history(new RunHistory(path, log));
    const Failure failure = history->Connect(wait);
    if (failure.trouble == Trouble::None) {
        return history;
    }
    // Closes the connection before the file may be renamed. The failure keeps its own copy of the
    // reason, so it can still be logged.
    history.reset();
    // Only a file that was there before and is itself unusable is moved. One that is merely
    // locked, or fails for another reason such as a full disk, may hold good runs and stays in
    // place.
    if (failure.trouble != Trouble::Unusable || !existed) {
        log.Write("Run history: cannot open " + path.string() + " (" + failure.reason + "); runs are not kept");
        return nullptr;
    }
    std::string moveError;
    const std::optional<std::filesystem::path> target = MoveAside(path, moveError);
    if (!target) {
        log.Write("Run history: cannot use " + path.string() + " (" + failure.reason + ") and cannot move it aside (" +
                  moveError + "); runs are not kept");
        return nullptr;
    }
    log.Write("Run history: cannot use " + path.string() + " (" + failure.reason + "); moved it to " +
              target->string() + " and started an empty history");
    // The old name is free now, so this Connect starts with a new file. A second failure is final,
    // and nothing more is moved aside.
    history.reset(new RunHistory(path, log));
    const Failure retry = history->Connect(wait);
    if (retry.trouble != Trouble::None) {
        log.Write("Run history: cannot create " + path.string() + " (" + retry.reason + "); runs are not kept");
        return nullptr;
    }
    return history;
}

RunHistory::Failure RunHistory::FailureOf(int code) const {
    // SQLite's extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    Trouble trouble = Trouble::Other;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        trouble = Trouble::Busy;
    } else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT) {
        trouble = Trouble::Unusable;
    }
    // The connection's message describes its latest call, so this must run before another call
    // replaces it. Without a connection, the general text for the code has to do.
    return Failure{trouble, database_ ? sqlite3_errmsg(database_.get()) : sqlite3_errstr(code)};
}

RunHistory::Failure RunHistory::Connect(std::chrono::milliseconds wait) {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the result is checked, because a failed open can still hand back a
    // connection that must be closed and that holds the error message.
    database_.reset(database);
    if (opened != SQLITE_OK) {
        return FailureOf(opened);
    }
    sqlite3_busy_timeout(database, static_cast<int>(wait.count()));
    // A stored run is on the disk when Add returns, and the rollback journal keeps a half-written one out of the file
    // after a crash.
    for (const char* pragma :
         {"PRAGMA synchronous = FULL", "PRAGMA journal_mode = DELETE", "PRAGMA foreign_keys = ON"}) {
        if (const int code = sqlite3_exec(database, pragma, nullptr, nullptr, nullptr); code != SQLITE_OK) {
            return FailureOf(code);
        }
    }
    // The first call here that goes through the whole file. A sound file, an empty new one
    // included, answers with the single row "ok"; otherwise the first row describes a problem and
    // is cut to 200 characters for the log.
    const Statement check = Prepare(database, "PRAGMA quick_check");
    if (!check) {
        return FailureOf(sqlite3_errcode(database));
    }
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        // The check itself can fail to run, for instance when pages are too broken to read;
        // FailureOf then sorts the code into busy, unusable or other.
        return FailureOf(code);
    }
    if (const std::string verdict = ColumnText(check.get(), 0); verdict != "ok") {
        return Failure{Trouble::Unusable, "check: " + verdict.substr(0, 200)};
    }
    return CheckLayout();
}

RunHistory::Failure RunHistory::CheckLayout() {
    sqlite3* database = database_.get();
    // Ends the transaction on each failing path. The Failure is built before this runs, so its
    // reason is the original error and not the outcome of the ROLLBACK.
    const auto giveUp = [database](Failure why) {
        // Autocommit is 0 only while a transaction is open. If BEGIN failed, or SQLite has already
        // rolled back by itself, there is nothing to undo.
        if (sqlite3_get_autocommit(database) == 0) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return why;
    };
    // Read and, in a new file, made in one transaction, so that a crash leaves an empty file or a whole layout, and
    // another game opening the same new file waits for it.
    int code = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return giveUp(FailureOf(code));
    }
    int64_t id = 0;
    int64_t version = 0;
    int64_t objects = 0;
    if (!ReadNumber(database, "PRAGMA application_id", id) || !ReadNumber(database, "PRAGMA user_version", version) ||
        !ReadNumber(database, "SELECT count(*) FROM sqlite_master", objects)) {
        return giveUp(FailureOf(sqlite3_errcode(database)));
    }
    // All three are 0 only for a database nobody has set up. One with no application id but three
    // tables fails this test and is turned down by the next branch, so tables are never added to a
    // foreign database.
    if (id == 0 && version == 0 && objects == 0) {
        const std::string create = std::string(runsSql) + "; " + punchesSql +
                                   "; PRAGMA application_id = " + std::to_string(applicationId) +
                                   "; PRAGMA user_version = " + std::to_string(layoutVersion);
        code = sqlite3_exec(database, create.c_str(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return giveUp(FailureOf(code));
        }
    } else if (id != applicationId) {
        return giveUp(Failure{Trouble::Unusable, "not a run history of this game"});
    } else if (version != layoutVersion) {
        return giveUp(Failure{Trouble::Unusable, "unknown layout version " + std::to_string(version)});
    } else {
        // Our two tables as made, and the index SQLite keeps for the runs' primary key, nothing else.
        const Statement tables = Prepare(database, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
        int ours = 0;
        while (tables && (code = sqlite3_step(tables.get())) == SQLITE_ROW) {
            const std::string name = ColumnText(tables.get(), 0);
            const std::string sql = ColumnText(tables.get(), 1);
            // Adds 1 for a table that matches in name and SQL and 100 for any other, so that only
            // the exact pair gives 2: a missing table leaves 1, and one extra table gives 102.
            ours += (name == "runs" && sql == runsSql) || (name == "punches" && sql == punchesSql) ? 1 : 100;
        }
        // A null statement skips the loop, and a read error ends it with a code other than
        // SQLITE_DONE; neither may pass for a short list of tables.
        if (!tables || code != SQLITE_DONE) {
            return giveUp(FailureOf(sqlite3_errcode(database)));
        }
        if (ours != 2) {
            return giveUp(Failure{Trouble::Unusable, "unexpected tables"});
        }
    }
    // For a file that already had its layout nothing was written, and this just releases the lock.
    code = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return giveUp(FailureOf(code));
    }
    // A default Failure has Trouble::None, which Open takes as success.
    return {};
}

std::optional<int64_t> RunHistory::Add(const RunRecord& run) {
    sqlite3* database = database_.get();
    std::string error;
    // Runs a statement that returns no rows, so SQLITE_DONE is its success. The message is saved
    // at once, before the ROLLBACK below can replace it.
    const auto step = [&](sqlite3_stmt* statement) {
        if (statement == nullptr || sqlite3_step(statement) != SQLITE_DONE) {
            error = sqlite3_errmsg(database);
            return false;
        }
        return true;
    };
    const Statement begin = Prepare(database, "BEGIN IMMEDIATE");
    const Statement insertRun = Prepare(
        database,
        "INSERT INTO runs (map, distance, level, steering, date, time, track) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    const Statement insertPunch = Prepare(database, "INSERT INTO punches (run, number, time) VALUES (?1, ?2, ?3)");
    const Statement commit = Prepare(database, "COMMIT");
    // Every statement is prepared before BEGIN runs, so SQL that cannot be compiled ends the call
    // with no transaction open.
    bool stored = begin && insertRun && insertPunch && commit && step(begin.get());
    int64_t id = 0;
    if (stored) {
        const std::string track = EncodeTrack(run.track);
        sqlite3_stmt* row = insertRun.get();
        sqlite3_bind_text(row, 1, run.map.data(), static_cast<int>(run.map.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 2, run.distance.data(), static_cast<int>(run.distance.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(row, 3, run.level);
        sqlite3_bind_int(row, 4, run.steering);
        sqlite3_bind_int64(row, 5, run.date);
        // Parameters count from 1, while result columns count from 0. The run's own id is not
        // bound: SQLite assigns one.
        sqlite3_bind_double(row, 6, static_cast<double>(run.time));
        // Even an empty track encodes to two bytes, the format and a zero count, so the NOT NULL
        // column always gets a blob.
        sqlite3_bind_blob64(row, 7, track.data(), track.size(), SQLITE_TRANSIENT);
        stored = step(row);
        // The new row's id links the punches to their run. It means something only if the insert
        // succeeded, and the loop below is skipped otherwise.
        id = sqlite3_last_insert_rowid(database);
    }
    for (size_t number = 0; stored && number < run.punches.size(); ++number) {
        sqlite3_stmt* row = insertPunch.get();
        // A statement that has run must be reset before it can be bound and stepped again; on the
        // first pass this changes nothing.
        sqlite3_reset(row);
        sqlite3_bind_int64(row, 1, id);
        // Numbers start at 0, so three punches are stored as 0, 1 and 2, and ReadPunches sorts by
        // them to restore the order.
        sqlite3_bind_int64(row, 2, static_cast<int64_t>(number));
        sqlite3_bind_double(row, 3, static_cast<double>(run.punches[number]));
        stored = step(row);
    }
    stored = stored && step(commit.get());
    if (!stored) {
        // A failed insert or COMMIT can leave the transaction open, and the next Add could not
        // begin its own inside it.
        if (sqlite3_get_autocommit(database) == 0) {
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        log_.Write("Run history: the run of " + run.map + ", " + run.distance + " could not be stored in " +
                   file_.string() + " (" + error + ")");
        return std::nullopt;
    }
    return id;
}

// Appends to run.punches, so the run must come with its id set and its punches empty. On a read
// error it returns false and leaves the punches read so far.
bool RunHistory::ReadPunches(RunRecord& run) const {
    const Statement rows = Prepare(database_.get(), "SELECT time FROM punches WHERE run = ?1 ORDER BY number");
    if (!rows) {
        return false;
    }
    sqlite3_bind_int64(rows.get(), 1, run.id);
    int code = SQLITE_OK;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        run.punches.push_back(static_cast<float>(sqlite3_column_double(rows.get(), 0)));
    }
    return code == SQLITE_DONE;
}

std::vector<RunRecord> RunHistory::List() const {
    std::vector<RunRecord> runs;
    // The id stands for age: SQLite gives a new row an id above the largest in the table, so the
    // order is that of storing, not of the date column.
    const Statement rows = Prepare(database_.get(), (std::string(runColumns) + " FROM runs ORDER BY id").c_str());
    int code = SQLITE_OK;
    while (rows && (code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        runs.push_back(RunOf(rows.get()));
    }
    // An error part way is logged, and the runs read before it are still returned.
    if (!rows || code != SQLITE_DONE) {
        log_.Write("Run history: cannot list the runs of " + file_.string() + " (" + sqlite3_errmsg(database_.get()) +
                   ")");
    }
    for (RunRecord& run : runs) {
        if (!ReadPunches(run)) {
            // The run stays in the list even so, with whatever punches were read.
            log_.Write("Run history: cannot read the punches of run " + std::to_string(run.id));
        }
    }
    return runs;
}

std::optional<RunRecord> RunHistory::Find(int64_t id) const {
    const Statement row =
        Prepare(database_.get(), (std::string(runColumns) + ", track FROM runs WHERE id = ?1").c_str());
    if (!row) {
        return std::nullopt;
    }
    sqlite3_bind_int64(row.get(), 1, id);
    if (sqlite3_step(row.get()) != SQLITE_ROW) {
        // An unknown id ends here, without a log line.
        return std::nullopt;
    }
    RunRecord run = RunOf(row.get());
    // Column 7 is the track, which the query adds after the seven of runColumns, numbered 0 to 6.
    // A run is returned whole or not at all, so bad track bytes or unreadable punches drop it.
    if (!DecodeTrack(ColumnBlob(row.get(), 7), run.track) || !ReadPunches(run)) {
        log_.Write("Run history: run " + std::to_string(id) + " of " + file_.string() + " cannot be read");
        return std::nullopt;
    }
    return run;
}

}  // namespace kite::engine
