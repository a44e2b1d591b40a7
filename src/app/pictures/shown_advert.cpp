#include "app/pictures/shown_advert.h"

#include "engine/services/interstitial_ad.h"
#include "game/state/globall_obj.h"

namespace kite::app {

ShownAdvert::~ShownAdvert() = default;

void ShownAdvert::OnCreate() {
    // The game's own request, so that it asks for what the player's consent allows and no more.
    game::GloballObj::RequestInterstitial(GetEngine());
    advert_ = game::GloballObj::interstitial;
}

void ShownAdvert::OnFrame() {
    if (advert_ != nullptr && !shown_ && advert_->IsLoaded()) {
        advert_->Show();
        shown_ = true;
    }
}

}  // namespace kite::app
