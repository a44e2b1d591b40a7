// What the game's SQLite files share when one of them turns out damaged: it is moved aside, never deleted, so that
// nothing a player kept is lost for good and the game can start again with a new file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kite::engine {

// The path with the suffix added to its file name ("prefs.sqlite3" + "-journal").
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);
// Whether anything (a file, a folder, a dangling link) stands at the path.
bool PathExists(const std::filesystem::path& path);
// Renames the file to the first free "<file>.damaged", "<file>.damaged-2", ...; any journal SQLite left beside it
// goes with it, so that no journal can be played back into the new file. Returns the new path, or nothing (with the
// reason in error) if the file stays where it is.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace kite::engine
