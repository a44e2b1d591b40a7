// A tab button of the help screen: its release shows its own page of the help and hides the others, and the tab of
// the page shown takes the chosen face so that the player sees which page is open.
#pragma once

#include <vector>

#include "base/color.h"
#include "engine/resources/picture.h"
#include "game/menus/press_button.h"

namespace kite::engine {
class GameObject;
}

namespace kite::game {

struct HelpTabs {
    // Every page of the help and every tab, both in tab order.
    std::vector<engine::GameObject*> pages;
    std::vector<engine::GameObject*> tabs;
    // The faces and caption inks of the open page's tab and of the others.
    engine::PictureRef chosenFace;
    engine::PictureRef otherFace;
    base::Color chosenInk = base::Color::Black();
    base::Color otherInk = base::Color::White();
};

struct HelpTabDef {
    HelpTabs tabs;
    // The page this tab shows.
    int page = 0;
};

class HelpTab final : public PressButton {
public:
    explicit HelpTab(HelpTabDef def = {}) : def_(std::move(def)) {}

    // Shows page `page` alone and marks its tab; an index outside the pages hides them all and marks none.
    static void ShowPage(const HelpTabs& tabs, int page);

private:
    void Act() override;

    HelpTabDef def_;
};

}  // namespace kite::game
