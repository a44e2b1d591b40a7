// The data-privacy consent dialog both consent scripts show: its texts, how it is put together, and how its
// result is stored.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "engine/services/consent_dialog.h"

namespace kite::base {
class Log;
}

namespace kite::engine {
class ConsentDialogs;
class Engine;
class PrefStore;
}  // namespace kite::engine

namespace kite::game {

class ConsentDialogContent final {
public:
    ConsentDialogContent() = delete;

    static constexpr std::string_view EnTitle = "Data Privacy Consent";
    static constexpr std::string_view EnAdsToggleTitle = "Advertising";
    static constexpr std::string_view EnSecondParagraph =
        "Click the below button to confirm your consent. You can change this consent at any time in the "
        "\"Privacy\" page of this app.";
    static constexpr std::string_view EnButtonTitle = "Accept";
    // Rich text with links to the privacy policies (engine/services/rich_text.h).
    static std::string EnFirstParagraph();
    static std::string EnAdsToggleOnDesc();
    static std::string EnAdsToggleOffDesc();

    static constexpr base::Color acceptTitleColor = base::Color::White();
    // 66, 179, 255 in 8-bit channels.
    static constexpr base::Color acceptBackgroundColor{0.25882354f, 0.7019608f, 1.0f, 1.0f};

    // A new dialog of the component with the title, the first paragraph, the advertising toggle (on only when the
    // stored "ConsentAds" is 1, so off on a first start), the second paragraph and the accept button, in this order.
    // Not yet shown; nullptr when the component makes no dialog.
    static std::shared_ptr<engine::ConsentDialog> Construct(engine::ConsentDialogs& component,
                                                            const engine::PrefStore& prefs);
    // The same from the engine's consent component; nullptr also when the engine has none.
    static std::shared_ptr<engine::ConsentDialog> Construct(engine::Engine& engine);

    // What a consent script does when its dialog is dismissed, completed or a toggle is switched. Each is handed
    // the engine, which outlives every scene, so a handler may run whatever has become of the script.
    struct Handlers {
        void (*dismissed)(engine::Engine& engine, engine::ConsentDialog& dialog) = nullptr;
        void (*completed)(engine::Engine& engine, engine::ConsentDialog& dialog,
                          const engine::ConsentResult& result) = nullptr;
        void (*toggleStateUpdated)(engine::Engine& engine, engine::ConsentDialog& dialog, std::string_view id,
                                   bool isOn) = nullptr;
    };
    static void Subscribe(engine::ConsentDialog& dialog, engine::Engine& engine, const Handlers& handlers);

    // The advertising toggle's final state as the results report it; nullopt when they carry no toggle states or
    // none for the advertising toggle.
    static std::optional<bool> AdsToggleState(const engine::ConsentResult& result);
    // Stores the advertising toggle's final state as "ConsentAds" (1 on, 0 off); stores nothing without one.
    static void StoreConsent(const engine::ConsentResult& result, engine::PrefStore& prefs);
    // "True" or "False", as the log lines write a toggle's state.
    static std::string_view StateName(bool isOn) { return isOn ? "True" : "False"; }
};

}  // namespace kite::game
