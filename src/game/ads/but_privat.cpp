/*
 * Opens the consent dialog from a menu button, then logs and stores the player's answer. OnCreate
 * hides the button unless the stored region flag is 1; Act builds the dialog, attaches the three
 * static handlers and shows it. The handlers work from the engine they are handed and touch no
 * member of the button, so they don't depend on it still existing. The answer is stored by the
 * completed handler alone, so a dismissed dialog leaves the earlier one in place.
 */
#include "game/ads/but_privat.h"

#include <cstdint>
#include <string>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "game/ads/consent_dialog_content.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

// The default of this button's read of "isInEEA": anything but 1 hides it.
constexpr int32_t notTested = 3;

}  // namespace

void ButPrivat::OnCreate() {
    if (Prefs().Get(keys::isInEEA, notTested) != 1) {
        GetGameObject().SetActive(false);
    }
}

void ButPrivat::Act() {
    mDemoConsentDialog = ConstructConsentDialog();
    if (mDemoConsentDialog == nullptr) {
        Log().Write("Consent: no consent component or dialog; the privacy button does nothing");
        return;
    }
    // The handlers go on before Show, so that no event of the open dialog can come before they
    // listen.
    SubscribeConsentDialogEvents(mDemoConsentDialog);
    mDemoConsentDialog->Show(false);
    Prefs().Set(keys::isInEEA, 1);
}

std::shared_ptr<engine::ConsentDialog> ButPrivat::ConstructConsentDialog() const {
    return ConsentDialogContent::Construct(GetEngine());
}

void ButPrivat::SubscribeConsentDialogEvents(const std::shared_ptr<engine::ConsentDialog>& dialog) {
    if (dialog == nullptr) {
        return;
    }
    ConsentDialogContent::Subscribe(*dialog, GetEngine(),
                                    {DemoDialog_Dismissed, DemoDialog_Completed, DemoDialog_ToggleStateUpdated});
}

void ButPrivat::DemoDialog_Dismissed(engine::Engine& engine, engine::ConsentDialog& /*dialog*/) {
    engine.GetLog().Write("Demo consent dialog was dismissed.");
}

void ButPrivat::DemoDialog_Completed(engine::Engine& engine, engine::ConsentDialog& /*dialog*/,
                                     const engine::ConsentResult& result) {
    base::Log& log = engine.GetLog();
    log.Write("Demo consent dialog completed with button ID: " + result.buttonId);
    // Without toggle states there is nothing to list, and the stored consent stays as it was.
    if (!result.toggleStates.has_value()) {
        return;
    }
    log.Write("Consent toggles:");
    for (const auto& [id, isOn] : *result.toggleStates) {
        log.Write("Toggle ID: " + id + "; Value: " + std::string(ConsentDialogContent::StateName(isOn)));
    }
    ConsentDialogContent::StoreConsent(result, engine.Prefs());
}

// Only logs the flip: the player may still switch back, and the final state comes with the
// completed event.
void ButPrivat::DemoDialog_ToggleStateUpdated(engine::Engine& engine, engine::ConsentDialog& /*dialog*/,
                                              std::string_view toggleId, bool isOn) {
    engine.GetLog().Write("ToggleStateUpdated. ID: " + std::string(toggleId) +
                          "; new value: " + std::string(ConsentDialogContent::StateName(isOn)));
}

void ButPrivat::ResetForTests() {
    mDemoConsentDialog = nullptr;
}

}  // namespace kite::game
