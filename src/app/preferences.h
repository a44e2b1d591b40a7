// Opening the player's preference store and finding the data directory, for the commands that keep settings.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/run_history.h"

namespace kite::app {

// The data directory from --data-dir or the environment; nothing when there is none, or when --data-dir is empty.
std::optional<std::filesystem::path> DataDirectory(const std::optional<std::string>& dataDir);
// The player's preferences in the data directory, with a torn course choice made whole (see RepairCourseChoice); in
// memory (with a warning on stderr) when there is no usable directory or its file cannot be opened (see
// SqlitePrefStore::Open).
std::unique_ptr<engine::PrefStore> OpenPreferences(const std::optional<std::string>& dataDir, base::Log& log);
// The run history beside the preferences ("runs.sqlite3"); nullptr, with the reason in the log, when there is no
// usable directory or the file cannot be opened (see engine::RunHistory::Open): the game then keeps no runs.
std::unique_ptr<engine::RunHistory> OpenRunHistory(const std::optional<std::string>& dataDir, base::Log& log);

}  // namespace kite::app
