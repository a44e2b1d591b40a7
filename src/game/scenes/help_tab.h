// A tab button of the help screen: its release shows its own page of the help and hides the others.
#pragma once

#include <vector>

#include "game/menus/press_button.h"

namespace kite::engine {
class GameObject;
}

namespace kite::game {

struct HelpTabDef {
    // Every page of the help, in tab order.
    std::vector<engine::GameObject*> pages;
    // The page this tab shows.
    int page = 0;
};

class HelpTab final : public PressButton {
public:
    explicit HelpTab(HelpTabDef def = {}) : def_(std::move(def)) {}

    // Shows page `page` of `pages` alone; an index outside the pages hides them all.
    static void ShowPage(const std::vector<engine::GameObject*>& pages, int page);

private:
    void Act() override;

    HelpTabDef def_;
};

}  // namespace kite::game
