/*
 * Ties the option buttons to stored integers through two tables: groups gives each option group
 * its preference key, options gives each button its group and value. A release looks the button up
 * by name, moves the marks of its group and stores the value. On opening, one instance reads the
 * values back and marks them the same way. Both paths rely on Labels listing a group's marks in
 * the order of its values.
 */
#include "game/menus/select_map_rotation.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/log.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/selection_marks.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

using Group = SelectMapRotation::Group;

// A group missing from this table would get an empty key from KeyOf and would not be shown on
// opening.
struct GroupRow {
    Group group;
    engine::PrefKey<int32_t> key;
};

// In the order the opening screen shows them; each group on its own, so a bad value in one leaves the others.
constexpr std::array<GroupRow, 3> groups = {{
    {Group::RotateMap, keys::rotateMap},
    {Group::Control, keys::control},
    {Group::PotitionInd, keys::potitionInd},
}};

// The value is both what is stored and the index of the mark in Labels, so the two have to change
// together.
struct OptionRow {
    std::string_view button;
    Group group;
    int32_t value;
};

// "RotateMap" 0 turns the map, 1 keeps its orientation.
constexpr std::array<OptionRow, 7> options = {{
    {"imgRYes", Group::RotateMap, 0},
    {"imgRNo", Group::RotateMap, 1},
    {"imgPAll", Group::PotitionInd, 0},
    {"imgPNever", Group::PotitionInd, 1},
    {"imgPBigMap", Group::PotitionInd, 2},
    {"imgRotate", Group::Control, 0},
    {"imgJoystick", Group::Control, 1},
}};

// The only button that fills the marks when the screen opens.
constexpr std::string_view showingButton = "imgRYes";

engine::PrefKey<int32_t> KeyOf(Group group) {
    for (const GroupRow& row : groups) {
        if (row.group == group) {
            return row.key;
        }
    }
    return {};
}

}  // namespace

std::vector<engine::Text*> SelectMapRotation::Labels(Group group) const {
    // The place in the list is the stored value: "PotitionInd" 2 picks pBM, the third label, just
    // as the "imgPBigMap" row says.
    switch (group) {
        case Group::RotateMap:
            return {rY, rN};
        case Group::PotitionInd:
            return {pA, pN, pBM};
        case Group::Control:
            return {cR1, cJ};
    }
    return {};
}

void SelectMapRotation::OnCreate() {
    // The other instances stop here, so the marks are filled, and a bad value logged, once per
    // opening.
    if (GetGameObject().Name() != showingButton) {
        return;
    }
    for (const GroupRow& row : groups) {
        ShowStored(row.group);
    }
}

void SelectMapRotation::ShowStored(Group group) {
    const engine::PrefKey<int32_t> key = KeyOf(group);
    // A key not stored yet reads as 0, the group's first option.
    const int32_t value = Prefs().Get(key, 0);
    const std::vector<engine::Text*> labels = Labels(group);
    // The limit is the number of labels, so 2 is valid for the indicator but not for "Control",
    // which has two. Mark would take such a value without complaint and clear the whole group.
    if (value < 0 || value >= static_cast<int32_t>(labels.size())) {
        Log().Write(std::string(key.name) + " " + std::to_string(value) + " is no option; its marks are left");
        return;
    }
    SelectionMarks::Mark(labels, value);
}

void SelectMapRotation::OnFrame() {
    if (Input().GetKeyDown(engine::Key::Escape)) {
        Scenes().LoadScene("menu");
    }
}

void SelectMapRotation::Act() {
    const std::string& name = GetGameObject().Name();
    for (const OptionRow& option : options) {
        if (name == option.button) {
            SelectionMarks::Mark(Labels(option.group), option.value);
            Prefs().Set(KeyOf(option.group), option.value);
        }
    }
    // "Menu" is no row of the options table, so leaving the screen this way stores nothing.
    if (name == "Menu") {
        Scenes().LoadScene("menu");
    }
    Log().Write(name);
}

}  // namespace kite::game
