// The preference store kept in an SQLite file; an in-memory copy, loaded at open, answers every read.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/log.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kite::engine {

// Every set (and every batch of sets) is its own committed transaction, synced to the disk before the set returns,
// so a value the game has set survives a crash or a killed process. A set that cannot reach the file (a full disk,
// another program holding it locked for long) still changes the value in memory, so the game goes on; the store
// writes one log line when saving starts to fail and one when it works again, and the next set that can write saves
// the earlier failed ones too. No threads; several processes may share the file, each waiting for the others' short
// transactions, and the last set of a key wins.
class SqlitePrefStore final : public PrefStore {
public:
    // How long a store waits for another process's transaction on the file before it gives up: when it opens (a
    // game starting beside others must not start without its preferences) and when it saves a set (a set stalls
    // the game while it waits, and one that gives up is saved later).
    struct Waits {
        std::chrono::milliseconds open{10000};
        std::chrono::milliseconds save{1000};
    };

    // Opens or creates the file, creating missing parent folders; several processes may open and create the same
    // file at once. An empty file is a new store. A damaged or unusable file (not a database, failing its integrity
    // check, or a layout this game does not know) is moved aside to "<file>.damaged" (or ".damaged-2", ... if that
    // exists) with one log line naming both paths, and the store starts empty in a new file. Returns nullptr, with
    // a log line, if no file can be created, if another program holds the file locked past the wait, if the disk
    // has no space for a new store, or if the file cannot be read (no permission, an input or output error); such a
    // file is left as it is. The log must outlive the store.
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& file, base::Log& log, const Waits& waits);
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& file, base::Log& log) {
        return Open(file, log, Waits{});
    }

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetAll(const PrefBatch& batch) override;

    bool HasKey(std::string_view key) const override;
    using PrefStore::HasKey;

    // True while some set has not reached the file.
    bool HasUnsavedChanges() const { return !unsaved_.empty(); }
    // The absolute path of the file in use.
    const std::filesystem::path& File() const { return file_; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    using Change = PrefBatch::Change;
    struct Failure;
    struct Layout;

    SqlitePrefStore(std::filesystem::path file, base::Log& log, const Waits& waits);

    // Opens the file, checks it, creates the layout in a new file and loads every value.
    Failure Connect();
    Failure FailureOf(int code) const;
    Failure CheckIntegrity();
    Failure ReadLayout(Layout& layout);
    Failure CheckLayout();
    Failure Load();
    Statement Prepare(const char* sql) const;
    // Saves the changes together with every earlier unsaved value, in one transaction.
    void Save(const Change* changes, std::size_t count);
    bool Write(const Change* changes, std::size_t count, std::string& error);
    bool BindRow(std::string_view key, const PrefValue& value, std::string& error);
    bool Run(sqlite3_stmt* statement, std::string& error);

    std::filesystem::path file_ = {};
    base::Log& log_;
    Waits waits_ = {};
    Database database_ = nullptr;
    Statement begin_ = nullptr;
    Statement commit_ = nullptr;
    Statement rollback_ = nullptr;
    Statement write_ = nullptr;
    MemoryPrefStore mirror_ = {};
    // The latest value of every key whose set has not reached the file yet.
    std::map<std::string, PrefValue, std::less<>> unsaved_ = {};
    bool saveFailing_ = false;
};

}  // namespace kite::engine
