// The run history: the game's finished runs, kept in an SQLite file of their own beside the preferences
// ("runs.sqlite3"), never keys the preferences hold.
//
// Only finished runs are stored. A run that is left for the menu, reloaded or still out when the time is up is not
// kept at all: its splits would compare nothing with nothing, and an abandoned run is no result to look back on.
//
// Each run is stored by one transaction, synced to the disk when Add returns: after a crash or a killed process at
// any moment the file holds the run whole (its row, every punch and its track) or not at all. A damaged file (not a
// database, failing its check, or a layout this game does not know) is moved aside to "<file>.damaged" with one log
// line and the history starts empty in a new file, so that it never keeps the game from starting or a run from
// finishing. Every value is bound to its statement, never built into SQL text.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/log.h"
#include "engine/prefs/run_record.h"

struct sqlite3;

namespace kite::engine {

class RunHistory final {
public:
    // The file's name in the data directory.
    static constexpr const char* fileName = "runs.sqlite3";

    // Opens or creates the file, creating missing folders. A damaged file is moved aside as above. Returns nullptr,
    // with a log line, when no file can be opened or created there (no permission, no space, locked past the wait):
    // the game then plays on without keeping runs. The log must outlive the history.
    static std::unique_ptr<RunHistory> Open(const std::filesystem::path& file, base::Log& log,
                                            std::chrono::milliseconds wait = std::chrono::milliseconds(5000));
    ~RunHistory();
    RunHistory(const RunHistory&) = delete;
    RunHistory& operator=(const RunHistory&) = delete;

    // Stores the run in one transaction and returns its id; nothing, with a log line, when it could not be stored.
    std::optional<int64_t> Add(const RunRecord& run);
    // Every stored run, oldest first, without its track (each with its punches).
    std::vector<RunRecord> List() const;
    // The run with that id, track included; nothing when there is none, or when its stored track cannot be read
    // (with a log line).
    std::optional<RunRecord> Find(int64_t id) const;

    const std::filesystem::path& File() const { return file_; }

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    enum class Trouble { None, Busy, Unusable, Other };
    struct Failure {
        Trouble trouble = Trouble::None;
        std::string reason;
    };

    RunHistory(std::filesystem::path file, base::Log& log);
    Failure Connect(std::chrono::milliseconds wait);
    Failure FailureOf(int code) const;
    Failure CheckLayout();
    bool ReadPunches(RunRecord& run) const;

    std::filesystem::path file_;
    base::Log& log_;
    std::unique_ptr<sqlite3, Closer> database_;
};

}  // namespace kite::engine
