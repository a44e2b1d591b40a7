// The whole game headless, as the kite command runs it: the real scenes, scripts, pictures, adverts and consent on
// the headless platform, with the preference store a test gives it. The game's content and painted pictures are
// shared by every game of the test program, so that a world is generated and a course map painted once and not once
// a game.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/vector3.h"
#include "engine/prefs/pref_store.h"
#include "platform/headless/headless_platform.h"

namespace kite::platform {
class ConsentComponent;
class HouseAds;
class SystemLocalClock;
}  // namespace kite::platform

namespace kite::hardening {

class GameHarness final {
public:
    // Without a store the game keeps its preferences in memory.
    explicit GameHarness(std::unique_ptr<engine::PrefStore> prefs = nullptr);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    platform::HeadlessPlatform& Platform() { return platform_; }
    engine::PrefStore& Prefs() { return platform_.Prefs(); }
    const base::LogCapture& LogLines() const { return platform_.LogLines(); }

    // Builds the scene, waits out its loading screen if it shows one, and runs the scene's first frame; false when
    // the catalogue has no such scene or it never finished loading.
    bool Load(std::string_view sceneName);
    std::string SceneName();
    bool Has(std::string_view name);
    // A press on the middle of the element in one frame and its release in the next; false when the scene has no
    // such element.
    bool Tap(std::string_view name);
    // The object's world position; nothing sensible when it is missing, which the caller checks with Has.
    base::Vector3 PositionOf(std::string_view name);
    std::string TextOf(std::string_view name);

private:
    platform::HeadlessPlatform platform_;
    std::unique_ptr<platform::SystemLocalClock> clock_;
    std::unique_ptr<platform::HouseAds> ads_;
    std::unique_ptr<platform::ConsentComponent> consent_;
};

}  // namespace kite::hardening
