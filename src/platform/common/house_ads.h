// The advertising SDK on a desktop: "house" interstitials that advertise the game's own training, a full-screen
// card with one control-description symbol and what it stands for. They load after a short time of frame time,
// show over whatever screen is current (also across a scene change) and report their close like any SDK.
// Every request is written to the developer log with its extras, so the consent's effect ("npa") can be seen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/interstitial_ads.h"

namespace kite::engine {
class Engine;
}

namespace kite::platform {

struct HouseAdsDef {
    // Seconds of frame time from a request until its advert is loaded.
    float loadSeconds = 1.0f;
    // Every load fails, as when the network has no advert to give; for trying the game's side of that.
    bool failLoads = false;
    // Resource path of the control-description symbols the cards show: symbol n is this followed by n in decimal.
    // The game's pictures say where they are; empty shows the cards without a symbol.
    std::string symbolPicturePrefix;
    // The name of each control-description symbol by number from 0 ("finish", "boulder", ...), as the game names
    // them; a card shows its symbol's name with a capital, or the number alone for a symbol without a name.
    std::vector<std::string> symbolNames;
    // Resource path of the close button's face, a picture of the game's own buttons; empty draws a flat one.
    std::string closePicture;
};

class HouseAds final : public engine::InterstitialAds {
public:
    HouseAds(engine::Engine& engine, const HouseAdsDef& def = {});

    void SetIosAppPauseOnBackground(bool pause) override;
    void Initialize(std::string_view appId) override;
    std::shared_ptr<engine::InterstitialAd> CreateInterstitial(std::string_view adUnitId) override;

private:
    engine::Engine* engine_ = nullptr;
    HouseAdsDef def_;
    bool initialized_ = false;
    int advertsMade_ = 0;
};

}  // namespace kite::platform
