// The consent-dialog component on a desktop. The region comes from the KITE_REGION setting, a two-letter country
// code, or else from the country of the system locale (LC_ALL, then LC_MESSAGES, then LANG), checked against the
// EEA's members; without a usable country it is undetermined. The answer comes a moment later, as from a server.
// The dialogs are drawn with the engine's UI (ConsentDialogView).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/services/consent_dialogs.h"
#include "engine/time/routine.h"

namespace kite::engine {
class Engine;
}

namespace kite::platform {

struct ConsentComponentDef {
    // KITE_REGION: a country code that decides the region, whatever the locale says. Anything other than two
    // letters leaves the region undetermined (with a log line) rather than quietly falling back to the locale.
    std::optional<std::string> region;
    // The system locale's name, such as "de_DE.UTF-8".
    std::string locale;
    // Seconds of frame time before the answer comes; 0 answers before CheckEeaRegion returns.
    float answerDelaySeconds = 0.25f;

    // The region setting and the locale from this process's environment; the delay as given.
    static ConsentComponentDef FromEnvironment();
};

class ConsentComponent final : public engine::ConsentDialogs {
public:
    ConsentComponent(engine::Engine& engine, ConsentComponentDef def);
    ~ConsentComponent() override;
    ConsentComponent(const ConsentComponent&) = delete;
    ConsentComponent& operator=(const ConsentComponent&) = delete;

    void CheckEeaRegion(RegionHandler handler) override;
    std::shared_ptr<engine::ConsentDialog> CreateDialog() override;

    // The answer the check gives, worked out from the settings when the component was made.
    engine::EeaRegion Region() const { return region_; }

private:
    static engine::Routine Answer(std::weak_ptr<bool> alive, float delay, RegionHandler handler,
                                  engine::EeaRegion region);

    engine::Engine* engine_ = nullptr;
    ConsentComponentDef def_;
    engine::EeaRegion region_ = engine::EeaRegion::Undetermined;
    // Lets a pending answer find that the component has gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kite::platform
