/*
 * Picks the first usable candidate for the data directory and only builds the path, without
 * touching the disk; the choice is kept apart from reading the environment, so it can be run on
 * given values.
 */
#include "platform/common/data_directory.h"

#include <cstdlib>

namespace kite::platform {

namespace {

// The view points into the environment's own storage, so it must be used before the variable is
// changed.
std::optional<std::string_view> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string_view(value);
}

}  // namespace

std::optional<std::filesystem::path> DataDirectory(std::optional<std::string_view> override,
                                                   std::optional<std::string_view> xdgDataHome,
                                                   std::optional<std::string_view> home) {
    // An override is taken as it stands, with no "kite" appended.
    if (override.has_value() && !override->empty()) {
        return std::filesystem::path(*override);
    }
    if (xdgDataHome.has_value() && !xdgDataHome->empty()) {
        const std::filesystem::path xdg(*xdgDataHome);
        // A relative value is passed over and HOME gets its turn.
        if (xdg.is_absolute()) {
            return xdg / "kite";
        }
    }
    if (home.has_value() && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / "kite";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDirectoryFromEnvironment(std::optional<std::string_view> override) {
    return DataDirectory(override, Environment("XDG_DATA_HOME"), Environment("HOME"));
}

}  // namespace kite::platform
