// One full-screen interstitial advert of the advertising SDK: load it, ask whether it is ready, show it.
#pragma once

#include <functional>

#include "engine/services/ad_request.h"

namespace kite::engine {

// What the closed event carries besides its sender; the SDK passes nothing the game needs.
struct AdClosedArgs {};

class InterstitialAd {
public:
    // Raised when the player closes the shown advert. It runs on the main thread, during a frame: an SDK that
    // learns of the close on a thread of its own hands it to the frame loop first. The SDK keeps the advert alive
    // while its handlers run, so a handler may destroy it and drop the last reference to it.
    using ClosedHandler = std::function<void(InterstitialAd& sender, const AdClosedArgs& args)>;

    virtual ~InterstitialAd() = default;

    // Releases the advert; it is not used again afterwards, and raises no more events.
    virtual void Destroy() = 0;
    // Adds a handler to the closed event; handlers run in the order they were added.
    virtual void SubscribeClosed(ClosedHandler handler) = 0;
    // Starts loading in the background; nothing waits for it. A load that fails leaves the advert not loaded.
    virtual void LoadAd(const AdRequest& request) = 0;
    // True once loading has finished with an advert ready to show.
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advert full-screen; the game carries on behind it.
    virtual void Show() = 0;

protected:
    InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = default;
    InterstitialAd& operator=(const InterstitialAd&) = default;
};

}  // namespace kite::engine
