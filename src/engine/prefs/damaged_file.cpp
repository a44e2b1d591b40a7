/*
 * Finds a free name beside a file, then renames the file and SQLite's side files to match.
 * MoveAside builds each candidate with WithSuffix and tests it with PathExists, and nothing is
 * renamed until a free name turns up.
 */
#include "engine/prefs/damaged_file.h"

#include <system_error>

namespace kite::engine {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool PathExists(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at a link itself, not at its target, so a dangling link counts as
    // present.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    constexpr int maxTries = 1000;
    for (int attempt = 1; attempt <= maxTries; ++attempt) {
        const std::filesystem::path target =
            WithSuffix(file, attempt == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(attempt));
        // On POSIX, rename replaces a file that already has the target name, so a taken name is
        // passed over to keep an earlier damaged file.
        if (PathExists(target)) {
            continue;
        }
        std::error_code renamed;
        std::filesystem::rename(file, target, renamed);
        if (renamed) {
            error = renamed.message();
            return std::nullopt;
        }
        // SQLite finds these by the main file's name, so runs.sqlite3-wal has to become
        // runs.sqlite3.damaged-2-wal when the target is runs.sqlite3.damaged-2.
        for (const std::string_view sidecar : {"-journal", "-wal", "-shm"}) {
            const std::filesystem::path from = WithSuffix(file, sidecar);
            if (!PathExists(from)) {
                continue;
            }
            std::error_code moved;
            std::filesystem::rename(from, WithSuffix(target, sidecar), moved);
            if (moved) {
                // A journal that cannot go with its file must not stay beside the new one.
                std::filesystem::remove(from, moved);
            }
        }
        return target;
    }
    error = "every name up to .damaged-" + std::to_string(maxTries) + " is taken";
    return std::nullopt;
}

}  // namespace kite::engine
