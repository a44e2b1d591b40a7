/*
 * Decides whether the player counts as being in the EEA and creates the consent dialog. The
 * constructor settles the region once, from the definition's region or else its locale, and
 * CheckEeaRegion only reports that stored value, directly or through a delayed routine.
 */
#include "platform/common/consent_component.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "platform/common/consent_dialog_view.h"
#include "platform/common/eea_countries.h"

namespace kite::platform {

namespace {

// A variable set to an empty string counts as unset, so the locale search moves on to the next
// name.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace

ConsentComponentDef ConsentComponentDef::FromEnvironment() {
    ConsentComponentDef def;
    def.region = Environment("KITE_REGION");
    // In POSIX order of precedence: the first one set wins.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::optional<std::string> locale = Environment(name)) {
            def.locale = std::move(*locale);
            break;
        }
    }
    return def;
}

ConsentComponent::ConsentComponent(engine::Engine& engine, ConsentComponentDef def)
    : engine_(&engine), def_(std::move(def)) {
    base::Log& log = engine_->GetLog();
    if (!std::isfinite(def_.answerDelaySeconds) || def_.answerDelaySeconds < 0.0f) {
        log.Write("Consent: answer delay " + base::FormatNumber(def_.answerDelaySeconds) +
                  " is not a time; answering at once");
        def_.answerDelaySeconds = 0.0f;
    }
    // A given region decides alone: an invalid code leaves the region undetermined and does not
    // fall back to the locale.
    if (def_.region.has_value()) {
        const std::optional<std::string> country = CountryCode(*def_.region);
        if (!country.has_value()) {
            log.Write("Consent: KITE_REGION is not a two-letter country code; the region is undetermined");
        }
        region_ = RegionOfCountry(country);
        return;
    }
    const std::optional<std::string> country = CountryOfLocale(def_.locale);
    if (!country.has_value()) {
        log.Write("Consent: the system locale names no country; the region is undetermined");
    }
    region_ = RegionOfCountry(country);
}

ConsentComponent::~ConsentComponent() = default;

void ConsentComponent::CheckEeaRegion(RegionHandler handler) {
    if (!handler) {
        return;
    }
    engine_->GetLog().Write("Consent: region check: " + std::string(engine::EeaRegionName(region_)));
    // Without a delay the handler runs before this call returns, so the caller must be ready for
    // its answer by then.
    if (def_.answerDelaySeconds <= 0.0f) {
        handler(region_);
        return;
    }
    // The routine belongs to no object; a scene load before the answer drops it, which the caller's own time
    // limit covers.
    engine_->Routines().Start(Answer(alive_, def_.answerDelaySeconds, std::move(handler), region_));
}

// Takes all it needs by value, since the component may be destroyed during the wait; the weak
// pointer then has expired and the handler is not called.
engine::Routine ConsentComponent::Answer(std::weak_ptr<bool> alive, float delay, RegionHandler handler,
                                         engine::EeaRegion region) {
    co_await engine::WaitSeconds{delay};
    if (!alive.expired()) {
        handler(region);
    }
}

std::shared_ptr<engine::ConsentDialog> ConsentComponent::CreateDialog() {
    return std::make_shared<ConsentDialogView>(*engine_);
}

}  // namespace kite::platform
