/*
 * Builds the consent dialog, passes its events on to plain functions and turns its result into a
 * stored preference. Both ways of constructing end in the same code, which fills a new dialog
 * piece by piece in reading order. The advertising toggle's id ties building and storing together:
 * it is set on the toggle here and looked up again in the result. The stored value in turn decides
 * how the toggle stands when the next dialog is built.
 */
#include "game/ads/consent_dialog_content.h"

#include "base/assert.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/services/consent_dialogs.h"
#include "engine/services/rich_text.h"
#include "game/state/config.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

// The providers' policies, each link named for what it opens.
std::string ProviderLinks() {
    // Starts with a space because both callers append it straight after a full stop.
    return " Their privacy policies: " +
           engine::RichTextLink(config::adNetworkPrivacyUrl, std::string(config::adNetworkPolicyName)) + " and " +
           engine::RichTextLink(config::adMediationPrivacyUrl, std::string(config::adMediationPolicyName)) + ".";
}

}  // namespace

std::string ConsentDialogContent::EnFirstParagraph() {
    return "Kite stays free because it shows adverts. May we use information about how you use this app to show "
           "you adverts that are relevant to you? Kite follows its " +
           engine::RichTextLink(config::privacyPolicyUrl, "privacy policy") + ".\n";
}

std::string ConsentDialogContent::EnAdsToggleOnDesc() {
    return "You will receive relevant adverts. Our advertising providers, an ad network and its mediation partner, "
           "collect data about your use of this app and use a unique identifier on your device." +
           ProviderLinks();
}

// The on and off descriptions each carry the policy links, so the links are there whichever of the
// two is shown.
std::string ConsentDialogContent::EnAdsToggleOffDesc() {
    return "Our advertising providers, an ad network and its mediation partner, collect data and use a unique "
           "identifier on your device to show you relevant adverts. Switched off, the adverts you see are not chosen "
           "for you." +
           ProviderLinks();
}

std::shared_ptr<engine::ConsentDialog> ConsentDialogContent::Construct(engine::ConsentDialogs& component,
                                                                       const engine::PrefStore& prefs) {
    std::shared_ptr<engine::ConsentDialog> dialog = component.CreateDialog();
    if (dialog == nullptr) {
        return nullptr;
    }
    dialog->SetTitle(EnTitle);
    dialog->AppendText(EnFirstParagraph());
    engine::ConsentToggleDef toggle;
    toggle.id = std::string(config::AdsToggleId);
    toggle.title = std::string(EnAdsToggleTitle);
    toggle.onDescription = EnAdsToggleOnDesc();
    toggle.offDescription = EnAdsToggleOffDesc();
    toggle.descriptionFollowsState = true;
    toggle.interactable = true;
    // A box ticked before the player has touched it is no consent: only a stored yes ticks it.
    toggle.isOn = prefs.Get(keys::consentAds, 0) == 1;
    dialog->AppendToggle(toggle);
    dialog->AppendText(EnSecondParagraph);
    engine::ConsentButtonDef button;
    button.id = std::string(config::AcceptButtonId);
    button.title = std::string(EnButtonTitle);
    button.titleColor = acceptTitleColor;
    button.backgroundColor = acceptBackgroundColor;
    dialog->AppendButton(button);
    // Returned with no handlers attached: the caller subscribes first and then shows it.
    return dialog;
}

std::shared_ptr<engine::ConsentDialog> ConsentDialogContent::Construct(engine::Engine& engine) {
    engine::ConsentDialogs* component = engine.Consent();
    if (component == nullptr) {
        return nullptr;
    }
    return Construct(*component, engine.Prefs());
}

// The lambdas copy the handlers, so the caller may pass a temporary, but they hold the engine by
// reference, so it has to outlive the dialog's events.
void ConsentDialogContent::Subscribe(engine::ConsentDialog& dialog, engine::Engine& engine, const Handlers& handlers) {
    // All three are required, because the lambdas call them without a null check; a script that
    // ignores an event passes a function with an empty body.
    KITE_ASSERT(handlers.dismissed != nullptr && handlers.completed != nullptr &&
                handlers.toggleStateUpdated != nullptr);
    dialog.SubscribeDismissed([&engine, handlers](engine::ConsentDialog& d) { handlers.dismissed(engine, d); });
    dialog.SubscribeCompleted([&engine, handlers](engine::ConsentDialog& d, const engine::ConsentResult& result) {
        handlers.completed(engine, d, result);
    });
    dialog.SubscribeToggleStateUpdated([&engine, handlers](engine::ConsentDialog& d, std::string_view id, bool isOn) {
        handlers.toggleStateUpdated(engine, d, id, isOn);
    });
}

// An empty result means that no answer was reported, which is kept apart from false, the answer
// no.
std::optional<bool> ConsentDialogContent::AdsToggleState(const engine::ConsentResult& result) {
    if (!result.toggleStates.has_value()) {
        return std::nullopt;
    }
    const auto found = result.toggleStates->find(std::string(config::AdsToggleId));
    if (found == result.toggleStates->end()) {
        return std::nullopt;
    }
    return found->second;
}

void ConsentDialogContent::StoreConsent(const engine::ConsentResult& result, engine::PrefStore& prefs) {
    // Tests whether there is an answer, not whether it is yes. A reported false is written as 0
    // and so withdraws an earlier 1, while a result without the advertising toggle leaves that 1
    // standing.
    if (const std::optional<bool> isOn = AdsToggleState(result)) {
        prefs.Set(keys::consentAds, *isOn ? 1 : 0);
    }
}

}  // namespace kite::game
