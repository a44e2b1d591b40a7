// The privacy button of a menu screen: shown only to players in the European Economic Area, it opens the consent
// dialog again so that the player can change the answer. The screen under the dialog stays.
#pragma once

#include <memory>
#include <string_view>

#include "engine/services/consent_dialog.h"
#include "game/menus/press_button.h"

namespace kite::game {

class ButPrivat final : public PressButton {
public:
    // The dialog being shown; it stays referenced while the dialog is open.
    static inline std::shared_ptr<engine::ConsentDialog> mDemoConsentDialog = nullptr;

    void OnCreate() override;

    // The consent dialog, not yet shown; nullptr without a consent component.
    std::shared_ptr<engine::ConsentDialog> ConstructConsentDialog() const;
    // Attaches the three handlers below to the dialog's events; nothing for an empty dialog.
    void SubscribeConsentDialogEvents(const std::shared_ptr<engine::ConsentDialog>& dialog);

    static void DemoDialog_Dismissed(engine::Engine& engine, engine::ConsentDialog& dialog);
    static void DemoDialog_Completed(engine::Engine& engine, engine::ConsentDialog& dialog,
                                     const engine::ConsentResult& result);
    static void DemoDialog_ToggleStateUpdated(engine::Engine& engine, engine::ConsentDialog& dialog,
                                              std::string_view toggleId, bool isOn);

    // Gives the static field its initial value again.
    static void ResetForTests();

private:
    void Act() override;
};

}  // namespace kite::game
