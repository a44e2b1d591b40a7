#include "game/scenes/help_tab.h"

#include "engine/scene/game_object.h"

namespace kite::game {

void HelpTab::ShowPage(const std::vector<engine::GameObject*>& pages, int page) {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] != nullptr) {
            pages[i]->SetActive(static_cast<int>(i) == page);
        }
    }
}

void HelpTab::Act() {
    ShowPage(def_.pages, def_.page);
}

}  // namespace kite::game
