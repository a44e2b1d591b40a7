#include "game/ads/my_consent.h"

#include <cstdint>
#include <string>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/consent_dialog_content.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

// "isInEEA" when the region has never been tested.
constexpr int32_t notTested = 2;

}  // namespace

void MyConsent::OnCreate() {
    if (Prefs().Get(keys::isInEEA, notTested) != notTested) {
        Scenes().LoadScene("menu");
        return;
    }
    engine::ConsentDialogs* component = GetEngine().Consent();
    if (component == nullptr) {
        // Nothing is stored, so a build with a consent component still asks at its first start.
        Log().Write("Consent: no consent component; going on to the menu without asking");
        Scenes().LoadScene("menu");
        return;
    }
    StartRoutine(GiveUpWaiting());
    const std::weak_ptr<bool> alive = alive_;
    component->CheckEeaRegion([this, alive](engine::EeaRegion region) {
        if (alive.expired()) {
            return;
        }
        OnRegionAnswer(region);
    });
}

engine::Routine MyConsent::GiveUpWaiting() {
    co_await engine::WaitSeconds{def_.regionWaitSeconds};
    if (answered_) {
        co_return;
    }
    // A slow check is no answer: this start goes on as outside the EEA, with nothing stored, so that no consent is
    // assumed and the next start asks again.
    Log().Write("Consent: no region answer within " + base::FormatNumber(def_.regionWaitSeconds) +
                " s; going on without consent and asking again at the next start");
    answered_ = true;
    isInEEARegion = false;
    Scenes().LoadScene("menu");
}

void MyConsent::OnRegionAnswer(engine::EeaRegion region) {
    if (answered_) {
        Log().Write("Consent: a region answer (" + std::string(engine::EeaRegionName(region)) +
                    ") came after the consent step had gone on without it; ignored");
        return;
    }
    answered_ = true;
    isInEEARegion = region == engine::EeaRegion::InEea;
    if (!isInEEARegion) {
        Prefs().Set(keys::isInEEA, 0);
        Scenes().LoadScene("menu");
        return;
    }
    mDemoConsentDialog = ConstructConsentDialog();
    if (mDemoConsentDialog == nullptr) {
        // Without a dialog there is nothing to wait for; the privacy button offers it later.
        Log().Write("Consent: the component made no dialog; going on to the menu");
        Prefs().Set(keys::isInEEA, 1);
        Scenes().LoadScene("menu");
        return;
    }
    SubscribeConsentDialogEvents(mDemoConsentDialog);
    mDemoConsentDialog->Show(false);
    Prefs().Set(keys::isInEEA, 1);
}

std::shared_ptr<engine::ConsentDialog> MyConsent::ConstructConsentDialog() const {
    return ConsentDialogContent::Construct(GetEngine());
}

void MyConsent::SubscribeConsentDialogEvents(const std::shared_ptr<engine::ConsentDialog>& dialog) {
    if (dialog == nullptr) {
        return;
    }
    ConsentDialogContent::Subscribe(*dialog, GetEngine(),
                                    {DemoDialog_Dismissed, DemoDialog_Completed, DemoDialog_ToggleStateUpdated});
}

void MyConsent::DemoDialog_Dismissed(engine::Engine& engine, engine::ConsentDialog& /*dialog*/) {
    engine.Scenes().LoadScene("menu");
}

void MyConsent::DemoDialog_Completed(engine::Engine& engine, engine::ConsentDialog& /*dialog*/,
                                     const engine::ConsentResult& result) {
    engine.GetLog().Write("Demo consent dialog completed with button ID: " + result.buttonId);
    ConsentDialogContent::StoreConsent(result, engine.Prefs());
    engine.Scenes().LoadScene("menu");
}

void MyConsent::DemoDialog_ToggleStateUpdated(engine::Engine& /*engine*/, engine::ConsentDialog& /*dialog*/,
                                              std::string_view /*toggleId*/, bool /*isOn*/) {}

void MyConsent::ResetForTests() {
    mDemoConsentDialog = nullptr;
    isInEEARegion = false;
}

}  // namespace kite::game
