// A button of the settings screen's level group, told apart by its object's name: "imgBeginner", "imgAmater" and
// "imgElite" choose the runner level, "Menu" returns to the main menu. After every release the screen also
// stores, as "GPS_ID", the id of the online leaderboard of the chosen course at the chosen level, for the outside
// leaderboard client. The back key returns to the main menu on every platform.
#pragma once

#include <optional>
#include <string_view>

#include "game/menus/press_button.h"

namespace kite::engine {
class Text;
}

namespace kite::game {

struct SettingsDef {
    // The selection marks of the beginner, amateur and elite levels.
    engine::Text* pB = nullptr;
    engine::Text* pA = nullptr;
    engine::Text* pE = nullptr;
};

class Settings final : public PressButton {
public:
    explicit Settings(const SettingsDef& def = {}) : pB(def.pB), pA(def.pA), pE(def.pE) {}

    void OnCreate() override;
    void OnFrame() override;

    // The leaderboard row of a course, 0 to 12; nullopt for a course without boards.
    static std::optional<int> LeaderboardRow(std::string_view map, std::string_view distance);

private:
    void Act() override;
    // Marks the level's label; false (marking nothing) for a value that is no level.
    bool ShowLevel(int level);
    void StoreLeaderboard();

    engine::Text* pB = nullptr;
    engine::Text* pA = nullptr;
    engine::Text* pE = nullptr;
};

}  // namespace kite::game
