// A button of the settings screen's control and map options, told apart by its object's name: map rotation on or
// off ("RotateMap"), the runner's position indicator always, never or with the big map ("PotitionInd"), and
// steering by tilt or joystick ("Control"); "Menu" returns to the main menu. The instance on "imgRYes" shows the
// stored options when the screen opens. The back key returns to the main menu on every platform.
#pragma once

#include <vector>

#include "game/menus/press_button.h"

namespace kite::engine {
class Text;
}

namespace kite::game {

struct SelectMapRotationDef {
    // Selection marks: map rotation on and off.
    engine::Text* rY = nullptr;
    engine::Text* rN = nullptr;
    // The indicator options 0, 1 and 2.
    engine::Text* pA = nullptr;
    engine::Text* pN = nullptr;
    engine::Text* pBM = nullptr;
    // Tilt and joystick steering.
    engine::Text* cR1 = nullptr;
    engine::Text* cJ = nullptr;
};

class SelectMapRotation final : public PressButton {
public:
    // The three option groups, each stored under its own key.
    enum class Group { RotateMap, PotitionInd, Control };

    explicit SelectMapRotation(const SelectMapRotationDef& def = {})
        : rY(def.rY), rN(def.rN), pA(def.pA), pN(def.pN), pBM(def.pBM), cR1(def.cR1), cJ(def.cJ) {}

    void OnCreate() override;
    void OnFrame() override;

private:
    void Act() override;
    // The group's labels, in the order of its values.
    std::vector<engine::Text*> Labels(Group group) const;
    void ShowStored(Group group);

    engine::Text* rY = nullptr;
    engine::Text* rN = nullptr;
    engine::Text* pA = nullptr;
    engine::Text* pN = nullptr;
    engine::Text* pBM = nullptr;
    engine::Text* cR1 = nullptr;
    engine::Text* cJ = nullptr;
};

}  // namespace kite::game
