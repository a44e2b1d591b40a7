// The run history's file: runs stored and read back whole, the track's packing, names that hold SQL, and damaged or
// foreign files moved aside so that the game goes on with an empty history.
#include "engine/prefs/run_history.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"

namespace kite::engine {
namespace {

namespace fs = std::filesystem;

// Each test that needs a file gets a fresh temporary folder, so nothing stored by one test reaches
// another. Runs built by formula go in through RunHistory::Open and Add, then come out through
// List, whose ids are handed to Find for the full record. Track packing is checked without a file,
// by feeding EncodeTrack's bytes to DecodeTrack. Where Open meets an unusable path or file, a
// LogCapture is attached first and must hold exactly one line. Inner scopes end a history before
// its file is reopened or altered from outside.
class RunHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kite-runs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer.
        // folder_ is set only after it succeeds; TearDown runs even when this assertion fails, and
        // then removes an empty path, which does nothing.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / RunHistory::fileName;
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload does not throw on a filesystem error, so a failed cleanup cannot
        // fail the test.
        fs::remove_all(folder_, error);
    }

    static RunRecord SomeRun(std::string distance, size_t samples) {
        RunRecord run;
        run.map = "Riverside";
        run.distance = std::move(distance);
        run.level = 2;
        run.steering = 1;
        run.date = 1798284812;
        run.punches = {0.95f, 28.0f, 85.55f, 152.9f, 186.0f};
        // The finish time is the last punch, 186.0 here.
        run.time = run.punches.back();
        for (size_t k = 0; k < samples; ++k) {
            // Samples lie a quarter second apart. With 1200 of them t reaches 299.75 and x falls
            // from 412.37 to about -516.9, so a long track also crosses zero into negative
            // coordinates.
            const float t = static_cast<float>(k) * 0.25f;
            run.track.push_back({t, {412.37f - t * 3.1f, 11.5f + std::sin(t) * 2.0f, 87.02f + t * 1.7f}});
        }
        return run;
    }

    // Leaves out the id, which the store hands out, and the track, which List omits and which
    // comes back rounded. Callers check those themselves.
    void ExpectSame(const RunRecord& stored, const RunRecord& made) const {
        EXPECT_EQ(stored.map, made.map);
        EXPECT_EQ(stored.distance, made.distance);
        EXPECT_EQ(stored.level, made.level);
        EXPECT_EQ(stored.steering, made.steering);
        EXPECT_EQ(stored.date, made.date);
        EXPECT_FLOAT_EQ(stored.time, made.time);
        // Exact vector equality: punches must come back bit for bit in value, unlike track
        // samples, which may be rounded.
        EXPECT_EQ(stored.punches, made.punches);
    }

    fs::path folder_;
    fs::path file_;
    base::Log log_;
};

TEST_F(RunHistoryTest, RunsComeBackWholeInTheOrderStored) {
    const RunRecord first = SomeRun("Distance 1", 1200);
    const RunRecord second = SomeRun("Distance 5", 3);
    {
        std::unique_ptr<RunHistory> history = RunHistory::Open(file_, log_);
        ASSERT_NE(history, nullptr);
        EXPECT_TRUE(history->List().empty());
        // Ids in a new file start at 1 and rise by one, which is why 3 is a free id further down.
        EXPECT_EQ(history->Add(first), std::optional<int64_t>(1));
        EXPECT_EQ(history->Add(second), std::optional<int64_t>(2));
    }
    // Another opening of the file: what was stored is on the disk.
    std::unique_ptr<RunHistory> history = RunHistory::Open(file_, log_);
    ASSERT_NE(history, nullptr);
    const std::vector<RunRecord> runs = history->List();
    ASSERT_EQ(runs.size(), 2u);
    ExpectSame(runs[0], first);
    ExpectSame(runs[1], second);
    EXPECT_TRUE(runs[0].track.empty()) << "the list leaves the tracks out";
    const std::optional<RunRecord> found = history->Find(runs[0].id);
    ASSERT_TRUE(found.has_value());
    ExpectSame(*found, first);
    ASSERT_EQ(found->track.size(), first.track.size());
    for (size_t k = 0; k < first.track.size(); ++k) {
        EXPECT_NEAR(found->track[k].time, first.track[k].time, 0.0005f);
        // Each axis may be off by half a centimetre, so the distance may reach 0.005 * sqrt(3),
        // about 0.00866.
        EXPECT_LE(base::Vector3::Distance(found->track[k].position, first.track[k].position), 0.0087f);
    }
    // An id that no run has gives an empty optional, whether past the last one or negative.
    EXPECT_FALSE(history->Find(3).has_value());
    EXPECT_FALSE(history->Find(-1).has_value());
}

// Names are bound, never written into the SQL: a name that is SQL is kept as it stands and harms nothing.
TEST_F(RunHistoryTest, NamesThatHoldSqlAreKeptAsTheyStand) {
    std::unique_ptr<RunHistory> history = RunHistory::Open(file_, log_);
    ASSERT_NE(history, nullptr);
    // Pasted into a quoted SQL literal, this would close the string and the statement, then drop
    // the table.
    RunRecord run = SomeRun("x'); DROP TABLE runs; --", 10);
    run.map = "\"Study\" map\n; DELETE FROM punches;";
    ASSERT_TRUE(history->Add(run).has_value());
    ASSERT_TRUE(history->Add(SomeRun("Distance 2", 10)).has_value());
    const std::vector<RunRecord> runs = history->List();
    ASSERT_EQ(runs.size(), 2u);
    ExpectSame(runs[0], run);
    // The first run's map holds a DELETE on punches; five punches here show that it did not run.
    EXPECT_EQ(runs[1].punches.size(), 5u);
}

TEST(TrackCodingTest, TracksComeBackToTheMillisecondAndCentimetre) {
    const std::vector<std::vector<TrackSample>> tracks = {
        {},
        {{0.0f, {0.0f, 0.0f, 0.0f}}},
        {{0.0f, {-1234.567f, -3.2f, 9999.99f}}, {0.25f, {-1234.0f, -3.0f, 9998.0f}}, {1e5f, {1e5f, -1e5f, 0.0f}}},
        // Back in time and place as well as forward.
        {{5.0f, {10.0f, 1.0f, 10.0f}}, {2.5f, {-10.0f, -1.0f, -10.0f}}},
    };
    for (const std::vector<TrackSample>& track : tracks) {
        const std::string bytes = EncodeTrack(track);
        std::vector<TrackSample> back;
        ASSERT_TRUE(DecodeTrack(bytes, back));
        ASSERT_EQ(back.size(), track.size());
        for (size_t k = 0; k < track.size(); ++k) {
            // The second term allows for float precision, which coarsens with size. Near 1e5
            // neighbouring floats are about 0.008 apart, so a fixed half millisecond would be too
            // strict; the bound there is 0.0105.
            EXPECT_NEAR(back[k].time, track[k].time, 0.0005f + 1e-7f * std::fabs(track[k].time));
            EXPECT_NEAR(back[k].position.x, track[k].position.x, 0.005f + 1e-7f * std::fabs(track[k].position.x));
            EXPECT_NEAR(back[k].position.y, track[k].position.y, 0.005f + 1e-7f * std::fabs(track[k].position.y));
            EXPECT_NEAR(back[k].position.z, track[k].position.z, 0.005f + 1e-7f * std::fabs(track[k].position.z));
        }
    }
}

TEST(TrackCodingTest, BytesThatAreNoTrackAreRefused) {
    const std::string good = EncodeTrack({{0.0f, {1.0f, 2.0f, 3.0f}}, {0.25f, {1.5f, 2.0f, 3.5f}}});
    // The literals with raw bytes pass their length explicitly, because a plain C string would end
    // at the first zero byte.
    const std::vector<std::string> bad = {
        "",
        std::string(1, '\x02') + good.substr(1),     // another format
        good.substr(0, good.size() - 1),             // cut short
        good + "x",                                  // bytes after the last sample
        std::string("\x01\xff\xff\xff\xff\x0f", 6),  // a count far beyond the bytes
        std::string("\x01\x01\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01\x00\x00\x00", 16),  // an endless varint
    };
    for (const std::string& bytes : bad) {
        // Starts with one sample, so the emptiness check below proves that a refused decode clears
        // the output and leaves no stale or partial track.
        std::vector<TrackSample> track = {{1.0f, {}}};
        EXPECT_FALSE(DecodeTrack(bytes, track));
        EXPECT_TRUE(track.empty());
    }
}

// A file that is not this game's history, or is damaged, is moved aside with one log line and the history starts
// empty; the file kept aside is untouched.
TEST_F(RunHistoryTest, ADamagedOrForeignFileIsMovedAsideAndTheHistoryStartsEmpty) {
    // Closes its connection before returning, so the file is complete when its bytes are read. A
    // failed assertion inside leaves only this lambda, not the test.
    const auto sqlFile = [](const fs::path& file, const char* sql) {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(database);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // Text the log line must contain, so each case is refused for its own reason and not by
        // some other check.
        const char* reason;
    };
    // The later layout carries the application id that Open accepts; without it the file would be
    // refused as foreign before its version counted.
    const std::vector<Case> cases = {
        {"garbage", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, '\x5a'); },
         "not a database"},
        {"another program's database", [&](const fs::path& f) { sqlFile(f, "CREATE TABLE notes (text TEXT)"); },
         "not a run history of this game"},
        {"a later layout",
         [&](const fs::path& f) { sqlFile(f, "PRAGMA application_id = 1265202258; PRAGMA user_version = 9"); },
         "unknown layout version 9"},
        {"extra tables",
         [&](const fs::path& f) {
             {
                 // A real history is made and closed first, so the added table is the only thing
                 // wrong with the file. Its log is separate from the captured one.
                 base::Log quiet;
                 ASSERT_NE(RunHistory::Open(f, quiet), nullptr);
             }
             sqlFile(f, "CREATE TABLE extra (a)");
         },
         "unexpected tables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file_);
        // The cases share one path. A file left aside by the case before would occupy the exact
        // name expected below. Removing a missing file is no error, so the first case passes
        // through.
        fs::remove(fs::path(file_.string() + ".damaged"));
        c.make(file_);
        // Read before Open, which moves the file away.
        std::ifstream in(file_, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        base::Log log;
        base::LogCapture capture(log);
        std::unique_ptr<RunHistory> history = RunHistory::Open(file_, log);
        ASSERT_NE(history, nullptr);
        // Must be fatal: the messages below call front(), which needs a line to exist.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(c.reason)) << capture.Lines().front();
        EXPECT_TRUE(capture.Contains("moved it to " + file_.string() + ".damaged")) << capture.Lines().front();
        EXPECT_TRUE(history->List().empty());
        // The replacement must also accept a run, not merely look empty.
        EXPECT_TRUE(history->Add(SomeRun("Distance 1", 4)).has_value());
        std::ifstream aside(file_.string() + ".damaged", std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
        // Compared after the Add, so this also shows that writing to the new history leaves the
        // old file alone.
        EXPECT_EQ(kept, before);
    }
}

TEST_F(RunHistoryTest, NoHistoryWhenNoFileCanBeMade) {
    // A regular file as the parent makes creation fail whatever the user's permissions, even for
    // root. The temporary stream closes at the end of this statement.
    std::ofstream(folder_ / "plain") << "a file, not a folder";
    base::LogCapture capture(log_);
    EXPECT_EQ(RunHistory::Open(folder_ / "plain" / RunHistory::fileName, log_), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("runs are not kept"));
}

}  // namespace
}  // namespace kite::engine
