/*
 * Turns the optional data directory setting into a folder and opens the two stores kept in it.
 * Both openers go through DataDirectory, so preferences and history land side by side. They differ
 * on failure: preferences fall back to a store in memory, the history to nullptr.
 */
#include "app/preferences.h"

#include <cstdio>
#include <string_view>

#include "engine/prefs/memory_pref_store.h"
#include "engine/prefs/sqlite_pref_store.h"
#include "game/state/catalogue.h"
#include "platform/common/data_directory.h"

namespace kite::app {

std::optional<std::filesystem::path> DataDirectory(const std::optional<std::string>& dataDir) {
    // An empty name is no folder, and must never stand for the player's own.
    if (dataDir.has_value() && dataDir->empty()) {
        return std::nullopt;
    }
    // The view points into dataDir, so it is valid for the length of this call.
    return platform::DataDirectoryFromEnvironment(dataDir ? std::optional<std::string_view>(*dataDir) : std::nullopt);
}

std::unique_ptr<engine::PrefStore> OpenPreferences(const std::optional<std::string>& dataDir, base::Log& log) {
    if (const std::optional<std::filesystem::path> dir = DataDirectory(dataDir)) {
        if (auto store = engine::SqlitePrefStore::Open(*dir / "prefs.sqlite3", log)) {
            // Done before the store is handed out, so that the caller starts from the repaired
            // course choice.
            game::RepairCourseChoice(*store, log);
            return store;
        }
    }
    std::fprintf(stderr, "kite: no usable preferences in the data directory; settings will not be kept\n");
    return std::make_unique<engine::MemoryPrefStore>();
}

std::unique_ptr<engine::RunHistory> OpenRunHistory(const std::optional<std::string>& dataDir, base::Log& log) {
    const std::optional<std::filesystem::path> dir = DataDirectory(dataDir);
    if (!dir.has_value()) {
        log.Write("Run history: no data directory; runs are not kept");
        return nullptr;
    }
    return engine::RunHistory::Open(*dir / engine::RunHistory::fileName, log);
}

}  // namespace kite::app
