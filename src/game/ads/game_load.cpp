#include "game/ads/game_load.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/services/interstitial_ads.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

void Game_load::OnCreate() {
    if (engine::InterstitialAds* ads = GetEngine().Ads()) {
        ads->SetIosAppPauseOnBackground(true);
        ads->Initialize(GloballObj::appId);
        GloballObj::RequestInterstitial(GetEngine());
    } else {
        Log().Write("Adverts: no advertising SDK; adverts are off for this run of the app");
    }
    const std::optional<int32_t> now = GloballObj::AdClockNow(GetEngine());
    if (!now.has_value()) {
        return;
    }
    // A clock at the very end of the ad clock's range holds the adverts back as far as it can.
    const int64_t holdUntil =
        std::min<int64_t>(static_cast<int64_t>(*now) + timeAd, std::numeric_limits<int32_t>::max());
    Prefs().Set(keys::lastAd, static_cast<int32_t>(holdUntil));
}

}  // namespace kite::game
