// Requests an interstitial as the game does, with the extras the player's consent calls for, and shows it over the
// screen as soon as it has loaded, whatever the pacing of the game's own adverts: for pictures of the advert.
#pragma once

#include <memory>

#include "engine/scene/behaviour.h"

namespace kite::engine {
class InterstitialAd;
}

namespace kite::app {

class ShownAdvert final : public engine::Behaviour {
public:
    ShownAdvert() = default;
    ~ShownAdvert() override;
    ShownAdvert(const ShownAdvert&) = delete;
    ShownAdvert& operator=(const ShownAdvert&) = delete;

    bool Shown() const { return shown_; }

    void OnCreate() override;
    void OnFrame() override;

private:
    std::shared_ptr<engine::InterstitialAd> advert_;
    bool shown_ = false;
};

}  // namespace kite::app
