// What preference reads and sets cost: reads come from memory in both stores; a SQLite set waits for the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "base/log.h"
#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/sqlite_pref_store.h"

namespace {

using kite::engine::MemoryPrefStore;
using kite::engine::PrefStore;
using kite::engine::SqlitePrefStore;

// A store of each kind, filled with about as many keys as the game keeps.
class MemoryStore {
public:
    PrefStore* Store() { return &store_; }

private:
    MemoryPrefStore store_ = {};
};

class SqliteStore {
public:
    SqliteStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kite-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            store_ = SqlitePrefStore::Open(folder_ / "prefs.sqlite3", log_);
        }
    }
    ~SqliteStore() {
        store_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    PrefStore* Store() { return store_.get(); }

private:
    std::filesystem::path folder_ = {};
    kite::base::Log log_ = {};
    std::unique_ptr<SqlitePrefStore> store_ = nullptr;
};

void Fill(PrefStore& store) {
    for (int32_t number = 0; number <= 20; ++number) {
        store.SetInt("DistTime" + std::to_string(number), 10000);
    }
    store.SetInt("Rang", 3);
    store.SetFloat("rotSpeed", 0.5f);
    store.SetString("Map", "Three hills");
}

// The key a read asks for: one that Fill stores, and one it does not.
struct Hit {
    static constexpr const char* key = "Rang";
};
struct Miss {
    static constexpr const char* key = "LevelDo4";
};

template <typename Holder, typename Key>
void GetInt(benchmark::State& state) {
    Holder holder;
    PrefStore* store = holder.Store();
    if (store == nullptr) {
        state.SkipWithError("cannot open the store");
        return;
    }
    Fill(*store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(Key::key, 0));
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Holder>
void SetInt(benchmark::State& state) {
    Holder holder;
    PrefStore* store = holder.Store();
    if (store == nullptr) {
        state.SkipWithError("cannot open the store");
        return;
    }
    Fill(*store);
    int32_t kp = 0;
    for (auto _ : state) {
        store->SetInt("KP", ++kp);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_TEMPLATE(GetInt, MemoryStore, Hit);
BENCHMARK_TEMPLATE(GetInt, SqliteStore, Hit);
BENCHMARK_TEMPLATE(GetInt, MemoryStore, Miss);
BENCHMARK_TEMPLATE(GetInt, SqliteStore, Miss);
BENCHMARK_TEMPLATE(SetInt, MemoryStore);
// Every set syncs to the disk, so the time is the disk's.
BENCHMARK_TEMPLATE(SetInt, SqliteStore)->UseRealTime();

}  // namespace
