/*
 * Drives two components that are added to ordinary menu scenes on a headless platform. ScreenTaps
 * is given a list of taps and run until it reports Done(), and the help page then showing is the
 * result. ShownAdvert is tested through AdvertMenu, which wires content, fake resources and fake
 * advert services into the engine before the scene is built; the tests then read from the latest
 * fake advert how often it was shown and how it was requested. The global game state is reset
 * around each run, so nothing carries over.
 */
#include "app/pictures/screen_taps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pictures/shown_advert.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/services/ad_request.h"
#include "game/fixtures/fake_resources.h"
#include "game/fixtures/menu_fake_ads.h"
#include "game/scenes/menu_scenes.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"
#include "game/world/game_content.h"
#include "platform/headless/headless_platform.h"

namespace kite::app {
namespace {

struct TapCase {
    const char* what;
    std::vector<ScreenTap> taps;
    // The help page shown once the taps are done.
    const char* page;
};

// The taps land like a player's, on a named element or a point of the screen, one after another.
TEST(ScreenTapsTest, TapsPutTheHelpOnTheirPage) {
    // In the third case "Tab9" doesn't exist, and the page for "Tab4" must still come up: a
    // missing element is passed over and doesn't stop the taps after it.
    const TapCase cases[] = {
        {"a named tab", {{"Tab3"}}, "PageMap"},
        {"two tabs in turn", {{"Tab4"}, {"Tab2", {}, 5}}, "PageControls"},
        {"an element that is not there is left out", {{"Tab9"}, {"Tab4"}}, "PageSymbols"},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        game::GloballObj::ResetForTests();
        game::fixtures::FakeResources resources;
        platform::HeadlessPlatform platform(platform::HeadlessDef{0.02f, {1920, 1080}, false});
        platform.GetEngine().SetResources(&resources);
        // The component is added inside the scene's builder, so it is there from the first frame.
        // The case is captured by reference, which holds because the platform that keeps the
        // builder ends with the same turn of the loop.
        platform.GetEngine().Scenes().Register("Help", [&c](engine::Scene& scene) {
            game::BuildHelpScene(scene);
            scene.CreateObject("ScreenTaps").AddComponent<ScreenTaps>(ScreenTapsDef{c.taps});
        });
        ASSERT_TRUE(platform.Start("Help"));
        auto* taps = platform.GetEngine().Scenes().ActiveScene()->Find("ScreenTaps")->GetComponent<ScreenTaps>();
        // The limit of 100 turns taps that never finish into a failure instead of an endless run.
        ASSERT_TRUE(platform.RunUntil([taps] { return taps->Done(); }, 100));
        // One more frame after Done(), so that whatever the last tap set off can take effect
        // before the pages are read.
        platform.RunFrame();
        const engine::Scene& scene = *platform.GetEngine().Scenes().ActiveScene();
        for (const char* page : {"PagePlaying", "PageControls", "PageMap", "PageSymbols"}) {
            // Three of the four pages are expected to be inactive, so the lookup has to find
            // inactive objects as well.
            const engine::GameObject* object = scene.FindIncludingInactive(page);
            ASSERT_NE(object, nullptr) << page;
            // Checks both ways: the expected page is active and the other three are not. The
            // std::string makes this a comparison of text; two char pointers would compare
            // addresses.
            EXPECT_EQ(object->ActiveSelf(), std::string(page) == c.page) << page;
        }
        game::GloballObj::ResetForTests();
    }
}

// The main menu with the shown advert over it, on a platform with the advertising doubles; Start builds it. The menu
// plays the content's sounds: its own, or those of the content given, which it shares with the menus before it.
class AdvertMenu {
public:
    explicit AdvertMenu(game::GameContent* shared = nullptr)
        : platform(platform::HeadlessDef{0.02f, {1920, 1080}, false}) {
        // The reset and the wiring all come before Start(), because the scene's builder runs on
        // whatever the engine has been given by then.
        game::GloballObj::ResetForTests();
        platform.GetEngine().SetContent(shared != nullptr ? shared : &content);
        platform.GetEngine().SetResources(&resources);
        ads.Install(platform.GetEngine());
        platform.GetEngine().Scenes().Register("menu", [](engine::Scene& scene) {
            game::BuildMainMenuScene(scene);
            scene.CreateObject("ShownAdvert").AddComponent<ShownAdvert>();
        });
    }
    // A destructor's body runs before the members are destroyed, so the reset happens while the
    // platform and the doubles still exist.
    ~AdvertMenu() { game::GloballObj::ResetForTests(); }
    // The engine is given the addresses of this object's own members, and a copy's engine would go
    // on pointing into the original.
    AdvertMenu(const AdvertMenu&) = delete;
    AdvertMenu& operator=(const AdvertMenu&) = delete;

    bool Start() { return platform.Start("menu"); }

    // The content and the doubles outlive the platform that uses them.
    game::GameContent content;
    game::fixtures::FakeResources resources;
    game::fixtures::FakeAdServices ads;
    platform::HeadlessPlatform platform;
};

TEST(ScreenTapsTest, TheShownAdvertIsShownOnceItHasLoaded) {
    AdvertMenu menu;
    ASSERT_TRUE(menu.Start());
    menu.platform.RunFrames(3);
    const std::shared_ptr<game::fixtures::FakeInterstitial> advert = menu.ads.ads.Latest();
    ASSERT_NE(advert, nullptr);
    // The fake advert stays unloaded until FinishLoading() is called, so these three frames show
    // that the component waits for the load and doesn't show it at once.
    EXPECT_EQ(advert->shows, 0) << "shown before it had loaded";
    advert->FinishLoading();
    menu.platform.RunFrames(2);
    EXPECT_EQ(advert->shows, 1);
}

TEST(ScreenTapsTest, TheShownAdvertIsRequestedAsTheGameRequestsItsAdverts) {
    struct Case {
        const char* what;
        // "ConsentAds", or nothing stored.
        std::optional<int32_t> consent;
        bool nonPersonalised = true;
    };
    // Personalised adverts need a stored 1. A missing answer, 0 and an unknown value such as 7 all
    // give non-personalised requests.
    const Case cases[] = {
        {"no answer stored", std::nullopt, true},
        {"consent refused", 0, true},
        {"consent given", 1, false},
        {"an unknown value", 7, true},
    };
    // Declared outside the loop so that it outlives the four menus that use it in turn.
    game::GameContent shared;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdvertMenu menu(&shared);
        // With no value in the case the key is left unset, which tests a player who has not
        // answered. The value is stored before Start(), so it is in place when the advert is
        // requested.
        if (c.consent.has_value()) {
            menu.platform.GetEngine().Prefs().Set(game::keys::consentAds, *c.consent);
        }
        ASSERT_TRUE(menu.Start());
        menu.platform.RunFrame();
        const std::shared_ptr<game::fixtures::FakeInterstitial> advert = menu.ads.ads.Latest();
        ASSERT_NE(advert, nullptr);
        EXPECT_EQ(advert->adUnitId, game::GloballObj::adUnitId);
        // Without this check an advert that was never requested would pass, since the loop below
        // would have nothing to look at.
        ASSERT_FALSE(advert->requests.empty());
        for (const engine::AdRequest& request : advert->requests) {
            EXPECT_EQ(game::fixtures::FakeAds::NonPersonalised(request), c.nonPersonalised);
        }
    }
}

}  // namespace
}  // namespace kite::app
