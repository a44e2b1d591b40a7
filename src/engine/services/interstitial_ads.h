// The interstitial-advertising SDK: started once per start of the app, it makes the adverts.
#pragma once

#include <memory>
#include <string_view>

#include "engine/services/interstitial_ad.h"

namespace kite::engine {

class InterstitialAds {
public:
    virtual ~InterstitialAds() = default;

    // The iOS-only option that pauses the app while an advert is shown; other platforms ignore it.
    virtual void SetIosAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(std::string_view appId) = 0;
    // A new advert for the ad unit, not yet loading.
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(std::string_view adUnitId) = 0;

protected:
    InterstitialAds() = default;
    InterstitialAds(const InterstitialAds&) = default;
    InterstitialAds& operator=(const InterstitialAds&) = default;
};

}  // namespace kite::engine
