// Where the game keeps its files on a desktop: $XDG_DATA_HOME/kite, else ~/.local/share/kite.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kite::platform {

// The data directory from the environment's values (each may be absent or empty): an override such as
// --data-dir wins, then XDG_DATA_HOME (only when absolute, as the XDG rules say), then HOME. Nothing when
// none of them gives a usable path.
std::optional<std::filesystem::path> DataDirectory(std::optional<std::string_view> override,
                                                   std::optional<std::string_view> xdgDataHome,
                                                   std::optional<std::string_view> home);

// The same from this process's environment.
std::optional<std::filesystem::path> DataDirectoryFromEnvironment(std::optional<std::string_view> override);

}  // namespace kite::platform
