/*
 * Punches a control when it is touched while its name heads the shared control-order list. The
 * punch removes that name, so the new head is the next object due, and then raises the stored
 * counter. The label, the map view and the symbol are all updated from the shortened list and the
 * new counter, so the removal has to come first.
 */
#include "game/run/find_kp.h"

#include <cstdint>
#include <limits>
#include <string>

#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/map_view_update.h"
#include "game/run/run_pictures.h"
#include "game/runscreen/run_feedback.h"
#include "game/runscreen/run_prompts.h"
#include "game/state/control_order.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void findKP::OnTriggerEnter(engine::Collider& /*other*/) {
    // Looked up at every contact: the list in force is the game state's, which a reset replaces.
    const NameList list = ControlOrderFor(Prefs().Get(keys::rang, 0));
    // A control touched out of turn, or touched again after its punch, ends here with the list and
    // counter unchanged.
    if (list == nullptr || list->empty() || list->front() != GetGameObject().Name()) {
        // With the start still at the head no control can be punched, so the player gets a prompt.
        if (list != nullptr && !list->empty() && list->front() == "Start(Clone)") {
            RunPrompts::ControlBeforeStartIn(CurrentScene());
        }
        return;
    }
    list->erase(list->begin());
    RunFeedback::PunchIn(CurrentScene());

    if (auto* audio = GetGameObject().GetComponent<engine::AudioSource>()) {
        audio->Play();
    }

    // With nothing stored the count begins at 1, so the first punch stores 2, the number of the
    // control that follows.
    const int32_t before = Prefs().Get(keys::kp, 1);
    // A stored counter at the top of the range stays there rather than wrapping round.
    const int32_t kp = before < std::numeric_limits<int32_t>::max() ? before + 1 : before;
    Prefs().Set(keys::kp, kp);

    if (engine::GameObject* label = Find("KP")) {
        if (auto* text = label->GetComponent<engine::Text>()) {
            // One name left after the removal is the finish, shown as "F".
            text->SetText(list->size() >= 2 ? std::to_string(kp) : std::string("F"));
        }
    } else {
        Log().Write("control: no \"KP\" label; the next control's number is not shown");
    }

    if (!list->empty()) {
        UpdateMapView(CurrentScene(), GetScreen(), GetTransform().Position(), list->front(), MapTurns(Prefs()));
    }

    const SymbolList& symbols = GloballObj::znaks != nullptr ? *GloballObj::znaks : GloballObj::noSymbols;
    // The first symbol, index 0, was shown at course setup; the first punch makes kp 2 and so
    // picks index 1. A negative index must be ruled out before the cast to size_t.
    const int64_t k = static_cast<int64_t>(kp) - 1;
    if (k < 0 || k >= static_cast<int64_t>(symbols.size())) {
        Log().Write("control: no symbol " + std::to_string(k) + " in the course's list; the symbol stays");
        return;
    }
    engine::GameObject* znak = Find("znak");
    engine::Image* image = znak != nullptr ? znak->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        Log().Write("control: no \"znak\" image; the next symbol is not shown");
        return;
    }
    ShowPicture(GetEngine(), *image, SymbolPath(symbols[static_cast<size_t>(k)]));
}

}  // namespace kite::game
