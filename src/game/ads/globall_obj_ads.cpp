// The advert operations of the game state: requesting, pacing and showing interstitial adverts.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/services/ad_request.h"
#include "engine/services/interstitial_ads.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

constexpr int64_t secondsPerDay = 86400;

// Days from 1970-01-01 to the first day of the month, for any month number (13 is January of the next year).
int64_t DaysToMonth(int64_t year, int64_t month) {
    // Months counted from March, so that the leap day ends the year.
    const int64_t monthIndex = month - 1;
    year += monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const int64_t m = ((monthIndex % 12) + 12) % 12 + 1;
    const int64_t y = m <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Seconds from 1970-01-01 00:00:00 to the date and time, leaving out its microseconds.
int64_t Seconds(const engine::LocalDateTime& dt) {
    // Far beyond what the ad clock can hold either way, and small enough that no sum below can overflow.
    const int64_t year = std::clamp<int64_t>(dt.year, -1000000, 1000000);
    const int64_t days = DaysToMonth(year, dt.month) + (static_cast<int64_t>(dt.day) - 1);
    return days * secondsPerDay + static_cast<int64_t>(dt.hour) * 3600 + static_cast<int64_t>(dt.minute) * 60 +
           static_cast<int64_t>(dt.second);
}

int32_t Saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t GloballObj::ConvertDateTimeToInt32(const engine::LocalDateTime& dt) {
    static constexpr engine::LocalDateTime adEpoch{2019, 1, 1, 0, 0, 0, 0};
    constexpr int64_t microsPerSecond = 1000000;
    const int64_t micros = dt.microsecond;
    // Whole seconds plus a fraction in 0..1, the fraction's carry taken into the seconds first.
    int64_t seconds =
        Seconds(dt) - Seconds(adEpoch) + (micros >= 0 ? micros / microsPerSecond : (micros + 1) / microsPerSecond - 1);
    const int64_t fraction = ((micros % microsPerSecond) + microsPerSecond) % microsPerSecond;
    // Toward zero: a negative count with a fraction is one second nearer to zero.
    if (seconds < 0 && fraction > 0) {
        seconds += 1;
    }
    return Saturate(seconds);
}

std::optional<int32_t> GloballObj::AdClockNow(engine::Engine& engine) {
    const engine::LocalClock* localClock = engine.DeviceClock();
    if (localClock == nullptr) {
        engine.GetLog().Write("Adverts: no device clock; adverts are not paced or shown");
        return std::nullopt;
    }
    return ConvertDateTimeToInt32(localClock->Now());
}

void GloballObj::RequestInterstitial(engine::Engine& engine) {
    if (interstitial != nullptr) {
        interstitial->Destroy();
        interstitial = nullptr;
    }
    engine::InterstitialAds* ads = engine.Ads();
    if (ads == nullptr) {
        engine.GetLog().Write("Adverts: no advertising SDK; no advert requested");
        return;
    }
    interstitial = ads->CreateInterstitial(adUnitId);
    if (interstitial == nullptr) {
        engine.GetLog().Write("Adverts: the SDK made no advert for \"" + adUnitId + "\"");
        return;
    }
    interstitial->SubscribeClosed([&engine](engine::InterstitialAd& sender, const engine::AdClosedArgs& args) {
        HandleInterstitialClosed(engine, sender, args);
    });
    engine::AdRequest request;
    if (engine.Prefs().Get(keys::consentAds, 0) != 1) {
        request.AddExtra("npa", "1");
    }
    interstitial->LoadAd(request);
}

void GloballObj::HandleInterstitialClosed(engine::Engine& engine, engine::InterstitialAd& /*sender*/,
                                          const engine::AdClosedArgs& /*args*/) {
    RequestInterstitial(engine);
}

void GloballObj::ShowInterstitial(engine::Engine& engine) {
    if (interstitial == nullptr || !interstitial->IsLoaded()) {
        return;
    }
    const std::optional<int32_t> now = AdClockNow(engine);
    if (!now.has_value()) {
        return;
    }
    const int32_t last = engine.Prefs().Get(keys::lastAd, 1);
    // In 64 bits, so that a clock at the end of the ad clock's range cannot wrap the comparison round.
    if (static_cast<int64_t>(last) < static_cast<int64_t>(*now) - static_cast<int64_t>(timeAd)) {
        interstitial->Show();
        engine.Prefs().Set(keys::lastAd, *now);
    }
}

}  // namespace kite::game
