/*
 * Requests one interstitial when the object is created, then polls it frame by frame and shows it
 * as soon as it has loaded; a missing SDK or advert is logged and ends the attempt.
 */
#include "game/scenes/shown_advert.h"

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/services/interstitial_ad.h"
#include "engine/services/interstitial_ads.h"

namespace kite::game {

ShownAdvert::~ShownAdvert() = default;

void ShownAdvert::OnCreate() {
    engine::InterstitialAds* ads = GetEngine().Ads();
    if (ads == nullptr) {
        Log().Write("Shown advert: no advertising SDK; no advert is shown");
        return;
    }
    advert_ = ads->CreateInterstitial("screen picture");
    if (advert_ == nullptr) {
        Log().Write("Shown advert: the SDK made no advert; none is shown");
        return;
    }
    advert_->LoadAd(engine::AdRequest{});
}

void ShownAdvert::OnFrame() {
    // shown_ keeps Show to a single call.
    if (advert_ != nullptr && !shown_ && advert_->IsLoaded()) {
        advert_->Show();
        shown_ = true;
    }
}

}  // namespace kite::game
