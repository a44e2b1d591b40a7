/*
 * Reads the chosen symbol from the preferences, labels the screen with it, then looks for a stand
 * at its exhibit and poses the viewer there. The labels come first and don't depend on the stand.
 * Viewer and compass get the same heading, one about the vertical axis, the other about the
 * screen's normal.
 */
#include "game/symbols/exhibit_view.h"

#include <cstdint>
#include <optional>
#include <string>

#include "base/assert.h"
#include "base/quaternion.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/globall_obj.h"
#include "game/state/picture_paths.h"
#include "game/state/pref_keys.h"
#include "game/world/exhibit_stand.h"
#include "game/world/symbol_caption.h"

namespace kite::game {

namespace {

// The runner's pivot stands this far above the ground when placed, and settles onto it.
constexpr float standAbove = 0.5f;

}  // namespace

void ExhibitView::OnCreate() {
    KITE_ASSERT(def_.viewer != nullptr && def_.compass != nullptr && def_.symbol != nullptr && def_.name != nullptr);
    const int32_t i = Prefs().Get(keys::symbol, 0);
    if (i < 0 || i >= static_cast<int32_t>(GloballObj::demo.size()) || def_.viewer == nullptr) {
        return;
    }
    // The stored choice counts from 0 and the symbols here from 1: a stored 4 shows symbol 5,
    // picture "znaki/z5".
    const int symbol = i + 1;
    def_.name->SetText(SymbolCaption(symbol));
    if (engine::Resources* resources = GetEngine().GetResources()) {
        def_.symbol->SetPicture(
            resources->LoadImage(std::string(picture_paths::symbolPrefix) + std::to_string(symbol)));
    }
    const base::Vector3 entry = GloballObj::demo[static_cast<size_t>(i)];
    // Only x and z of the viewpoint go into the search; its height is dropped.
    const std::optional<ExhibitStand> stand =
        ExhibitStands::InDemonstration(GetEngine(), symbol, {entry.x, entry.z}, Log());
    // With no stand found, the viewer and compass keep their present pose, though caption and
    // picture are already set.
    if (!stand.has_value()) {
        return;
    }
    def_.viewer->GetTransform().SetPosition(stand->at + base::Vector3{0.0f, standAbove, 0.0f});
    def_.viewer->GetTransform().SetRotation(base::Quaternion::Euler(0.0f, stand->heading, 0.0f));
    // This adds to the compass's present turn, while the viewer's rotation is replaced outright;
    // the two match only if the compass starts unturned.
    def_.compass->GetTransform().Rotate({0.0f, 0.0f, stand->heading});
}

}  // namespace kite::game
