#include "game/menus/settings.h"

#include <array>
#include <cstdint>
#include <string>

#include "base/log.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/selection_marks.h"
#include "game/state/catalogue.h"
#include "game/state/config.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

// The level buttons, in the order of the "Level" values 0, 1, 2.
constexpr std::array<std::string_view, 3> levelButtons = {"imgBeginner", "imgAmater", "imgElite"};

struct LeaderboardCourse {
    std::string_view map;
    std::string_view distance;
};

// The course of each leaderboard row, in row order; the ids are configuration (game/state/config.h).
constexpr std::array<LeaderboardCourse, config::leaderboardRows> leaderboardCourses = {{
    {"Study map", "For beginer"},
    {"Study map", "Distance 1"},
    {"Study map", "Distance 2"},
    {"Study map", "Distance 3"},
    {"Three swamps", "Distance 1"},
    {"Three swamps", "Distance 2"},
    {"Three swamps", "Distance 3"},
    {"Three swamps", "Distance 4"},
    {"Three hills", "Distance 1"},
    {"Three hills", "Distance 2"},
    {"Three hills", "Distance 3"},
    {"Three hills", "Distance 4"},
    {"Three hills", "Distance 5"},
}};

}  // namespace

std::optional<int> Settings::LeaderboardRow(std::string_view map, std::string_view distance) {
    for (size_t row = 0; row < leaderboardCourses.size(); ++row) {
        if (leaderboardCourses[row].map == map && leaderboardCourses[row].distance == distance) {
            return static_cast<int>(row);
        }
    }
    return std::nullopt;
}

bool Settings::ShowLevel(int level) {
    if (level < 0 || level >= static_cast<int>(levelButtons.size())) {
        return false;
    }
    SelectionMarks::Mark({pB, pA, pE}, level);
    return true;
}

void Settings::OnCreate() {
    const int32_t level = Prefs().Get(keys::level, 0);
    // Every button of the screen shows the level; one of them says when it cannot.
    if (!ShowLevel(level) && GetGameObject().Name() == levelButtons.front()) {
        Log().Write("Level " + std::to_string(level) + " is not 0, 1 or 2; no level is marked");
    }
}

void Settings::OnFrame() {
    if (Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }
}

void Settings::Act() {
    const std::string& name = GetGameObject().Name();
    for (size_t level = 0; level < levelButtons.size(); ++level) {
        if (name == levelButtons[level]) {
            ShowLevel(static_cast<int>(level));
            Prefs().Set(keys::level, static_cast<int32_t>(level));
        }
    }
    if (name == "Menu") {
        // The load takes effect after this release, so the leaderboard below is still stored.
        Scenes().LoadScene("menu");
    }
    StoreLeaderboard();
}

void Settings::StoreLeaderboard() {
    // The board of the course a run would set up: the stored map and distance, each with the run's default.
    const std::string map = Prefs().Get(keys::map, "Study map");
    const std::string distance = Prefs().Get(keys::dist, DefaultDistance(map));
    const std::optional<int> row = LeaderboardRow(map, distance);
    if (!row.has_value()) {
        return;
    }
    const int32_t level = Prefs().Get(keys::level, 0);
    if (level < 0 || level >= config::leaderboardLevels) {
        return;
    }
    Prefs().Set(keys::gpsId, config::LeaderboardIds()[static_cast<size_t>(*row)][static_cast<size_t>(level)]);
}

}  // namespace kite::game
