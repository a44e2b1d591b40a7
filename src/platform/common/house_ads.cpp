/*
 * Makes interstitials from one shared definition, correcting its load time once at construction
 * and counting the adverts so that each gets its symbol by its number; the adverts do their own
 * loading and showing.
 */
#include "platform/common/house_ads.h"

#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "platform/common/house_interstitial.h"

namespace kite::platform {

HouseAds::HouseAds(engine::Engine& engine, const HouseAdsDef& def) : engine_(&engine), def_(def) {
    // The finiteness test is needed for NaN, which is not less than zero and would pass the second
    // test. Zero is accepted.
    if (!std::isfinite(def_.loadSeconds) || def_.loadSeconds < 0.0f) {
        engine_->GetLog().Write("House adverts: load time " + base::FormatNumber(def_.loadSeconds) +
                                " is not a time; loading takes 1 s");
        def_.loadSeconds = 1.0f;
    }
}

void HouseAds::SetIosAppPauseOnBackground(bool /*pause*/) {
    // Only iOS pauses the app behind an advert; the desktop carries on, as Android does.
}

void HouseAds::Initialize(std::string_view appId) {
    initialized_ = true;
    engine_->GetLog().Write("House adverts: started for app \"" + std::string(appId) + "\"");
}

std::shared_ptr<engine::InterstitialAd> HouseAds::CreateInterstitial(std::string_view adUnitId) {
    // This is only logged; the advert is made all the same.
    if (!initialized_) {
        engine_->GetLog().Write("House adverts: an advert was made before the SDK was started");
    }
    // Counted before use, so the first advert has number 1.
    ++advertsMade_;
    HouseInterstitialDef def;
    def.adUnitId = std::string(adUnitId);
    def.loadSeconds = def_.loadSeconds;
    def.failLoads = def_.failLoads;
    def.symbolPicturePrefix = def_.symbolPicturePrefix;
    def.closePicture = def_.closePicture;
    // Each advert shows the next symbol of the trainer in turn.
    def.symbol = HouseInterstitial::SymbolOfAdvert(advertsMade_);
    // Names may cover fewer symbols than there are; one beyond the list keeps the definition's
    // default name.
    if (static_cast<size_t>(def.symbol) < def_.symbolNames.size()) {
        def.symbolName = def_.symbolNames[static_cast<size_t>(def.symbol)];
    }
    return std::make_shared<HouseInterstitial>(*engine_, def);
}

}  // namespace kite::platform
