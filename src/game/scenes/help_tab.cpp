/*
 * A press reaches Act, which passes this tab's own copy of the page and tab lists to ShowPage; the
 * scene builder calls ShowPage with 0 for the opening state.
 */
#include "game/scenes/help_tab.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kite::game {

void HelpTab::ShowPage(const HelpTabs& tabs, int page) {
    for (size_t i = 0; i < tabs.pages.size(); ++i) {
        if (tabs.pages[i] != nullptr) {
            tabs.pages[i]->SetActive(static_cast<int>(i) == page);
        }
    }
    // Null tabs are skipped, and a tab lacking an Image or a Text simply goes without that part of
    // the marking.
    for (size_t i = 0; i < tabs.tabs.size(); ++i) {
        engine::GameObject* tab = tabs.tabs[i];
        if (tab == nullptr) {
            continue;
        }
        const bool open = static_cast<int>(i) == page;
        if (auto* face = tab->GetComponent<engine::Image>()) {
            face->SetPicture(open ? tabs.chosenFace : tabs.otherFace);
        }
        if (auto* caption = tab->GetComponentInChildren<engine::Text>()) {
            caption->SetColor(open ? tabs.chosenInk : tabs.otherInk);
        }
    }
}

void HelpTab::Act() {
    ShowPage(def_.tabs, def_.page);
}

}  // namespace kite::game
