// One house interstitial (see HouseAds): it loads after its load time of frame time, shows its card over the current
// screen until the player closes it, keeping the card up when the screen under it is replaced, and then reports
// the close. Each advert is shown once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/services/interstitial_ad.h"
#include "engine/time/routine.h"

namespace kite::engine {
class Engine;
}

namespace kite::platform {

struct HouseInterstitialDef {
    std::string adUnitId;
    float loadSeconds = 1.0f;
    bool failLoads = false;
    // The control-description symbol on the card, 1 to 20, and the resource path its picture's number follows
    // (see HouseAdsDef).
    int32_t symbol = 1;
    std::string symbolPicturePrefix;
    // Resource path of the close button's face (see HouseAdsDef).
    std::string closePicture;
    // The symbol's name as the game gives it ("boulder"); empty for none.
    std::string symbolName;
};

class HouseInterstitial final : public engine::InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    // Object names of the card, for the platform's own tests.
    static constexpr const char* cardName = "HouseInterstitial";
    static constexpr const char* closeName = "HouseInterstitialClose";
    static constexpr const char* meaningName = "HouseInterstitialMeaning";

    HouseInterstitial(engine::Engine& engine, HouseInterstitialDef def);

    void Destroy() override;
    void SubscribeClosed(ClosedHandler handler) override;
    void LoadAd(const engine::AdRequest& request) override;
    bool IsLoaded() const override;
    void Show() override;

    bool IsShowing() const { return showing_; }
    bool IsDestroyed() const { return destroyed_; }
    // The requests this advert received, in order.
    const std::vector<engine::AdRequest>& Requests() const { return requests_; }

    // The symbol on the card of the n-th advert made (from 1): 1 to 20 in turn.
    static int32_t SymbolOfAdvert(int advertNumber);
    // The card's line under its symbol: "Symbol 3: Hill", or "Symbol 3" for a symbol without a name.
    static std::string CardLine(int32_t symbol, std::string_view name);
    // The developer-log line of a request.
    static std::string RequestLine(std::string_view adUnitId, const engine::AdRequest& request);

private:
    void PutUpCard();
    void TakeDownCard();
    void CardDiscarded(engine::ObjectId card);
    void CloseClicked();
    static engine::Routine PutUpCardAgain(std::weak_ptr<HouseInterstitial> advert);

    engine::Engine* engine_ = nullptr;
    HouseInterstitialDef def_;
    std::vector<ClosedHandler> closed_;
    std::vector<engine::AdRequest> requests_;
    bool loading_ = false;
    double loadStartSeconds_ = 0.0;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    engine::ObjectId card_ = 0;
};

}  // namespace kite::platform
