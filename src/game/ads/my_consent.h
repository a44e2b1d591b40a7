// The start scene's consent step, at the first start of the app: asks the consent component whether the device is
// in the European Economic Area; there it shows the consent dialog and opens the main menu when the dialog ends,
// elsewhere it opens the main menu at once. The answer is stored as "isInEEA" and the check is not repeated; a check
// that does not answer in time leaves nothing stored, so the next start asks again.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/services/consent_dialog.h"
#include "engine/services/consent_dialogs.h"
#include "engine/time/routine.h"

namespace kite::game {

struct MyConsentDef {
    // How long the start scene waits for the region answer before it goes on without one.
    float regionWaitSeconds = 5.0f;
};

class MyConsent final : public engine::Behaviour {
public:
    // The dialog being shown; it stays referenced while the dialog is open.
    static inline std::shared_ptr<engine::ConsentDialog> mDemoConsentDialog = nullptr;
    // The answer of the region check: true only in the EEA.
    static inline bool isInEEARegion = false;

    explicit MyConsent(const MyConsentDef& def = {}) : def_(def) {}

    void OnCreate() override;

    // The consent dialog, not yet shown.
    std::shared_ptr<engine::ConsentDialog> ConstructConsentDialog() const;
    // Attaches the three handlers below to the dialog's events; nothing for an empty dialog.
    void SubscribeConsentDialogEvents(const std::shared_ptr<engine::ConsentDialog>& dialog);

    static void DemoDialog_Dismissed(engine::Engine& engine, engine::ConsentDialog& dialog);
    static void DemoDialog_Completed(engine::Engine& engine, engine::ConsentDialog& dialog,
                                     const engine::ConsentResult& result);
    static void DemoDialog_ToggleStateUpdated(engine::Engine& engine, engine::ConsentDialog& dialog,
                                              std::string_view toggleId, bool isOn);

    // Gives the static fields their initial values again.
    static void ResetForTests();

private:
    void OnRegionAnswer(engine::EeaRegion region);
    engine::Routine GiveUpWaiting();

    MyConsentDef def_;
    bool answered_ = false;
    // Lets an answer that arrives after this script's scene has gone find nothing to call.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kite::game
