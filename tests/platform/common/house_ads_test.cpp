/*
 * Drives the house adverts on a headless platform, from the request through the card on screen to
 * the close event. The fixture starts a scene whose one object fills the screen and counts clicks,
 * so a test can tell whether the card lets a click through. Make builds the HouseAds, initializes
 * it and subscribes a close counter; a test then calls LoadAd, Show and ClickClose in that order.
 * The card is looked up by name in whichever scene is active, and the log tells what was
 * requested.
 */
#include "platform/common/house_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "platform/common/house_interstitial.h"
#include "platform/headless/headless_platform.h"

namespace kite::platform {
namespace {

// Pictures named after their paths.
class NamedPictures final : public engine::Resources {
public:
    // Reads no file: the path kept as the name lets a test check which picture was asked for.
    engine::PictureRef LoadImage(std::string_view path) override {
        auto picture = std::make_shared<engine::Picture>();
        picture->name = std::string(path);
        return picture;
    }
};

class HouseAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both scenes get the same click counter, so clicks are still counted after a test moves
        // from one to the other.
        for (const char* name : {"menu", "select"}) {
            platform.GetEngine().Scenes().Register(name, [this](engine::Scene& scene) {
                engine::GameObject& below = scene.CreateObject("Below");
                engine::UiRectDef rect;
                // Anchors in opposite corners with no extra size stretch the object over the whole
                // screen.
                rect.anchorMin = {0.0f, 0.0f};
                rect.anchorMax = {1.0f, 1.0f};
                rect.size = {0.0f, 0.0f};
                below.AddComponent<engine::UiRect>(rect);
                below.AddComponent<engine::Toggle>(false).AddListener([this](bool) { ++belowClicks; });
            });
        }
        platform.GetEngine().SetResources(&pictures);
        // A failed ASSERT in SetUp keeps the test body from running without a scene.
        ASSERT_TRUE(platform.Start("menu"));
        platform.RunFrame();
    }

    // Replaces the ads member, so a test calls it once and takes further adverts from ads. The
    // counter is subscribed here, ahead of the handlers a test adds itself.
    std::shared_ptr<HouseInterstitial> Make(const HouseAdsDef& def = {}) {
        ads = std::make_unique<HouseAds>(platform.GetEngine(), def);
        ads->Initialize("app");
        auto advert = std::dynamic_pointer_cast<HouseInterstitial>(ads->CreateInterstitial("unit"));
        EXPECT_NE(advert, nullptr);
        advert->SubscribeClosed([this](engine::InterstitialAd&, const engine::AdClosedArgs&) { ++closes; });
        return advert;
    }

    // Asks for the active scene on each call, since a reference kept from before LoadScene would
    // name the old one.
    engine::Scene& Scene() { return *platform.GetEngine().Scenes().ActiveScene(); }
    engine::GameObject* Find(const char* name) { return Scene().Find(name); }
    void ClickClose() {
        // A failed ASSERT leaves only this helper, not the test that called it; the checks on
        // closes that follow then fail as well.
        engine::GameObject* close = Find(HouseInterstitial::closeName);
        ASSERT_NE(close, nullptr);
        const engine::Rect rect = close->GetComponent<engine::UiRect>()->ScreenRect();
        platform.Click({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    }

    HeadlessPlatform platform;
    NamedPictures pictures;
    // Declared after the platform and so destroyed before it, while the engine it was built on
    // still exists.
    std::unique_ptr<HouseAds> ads;
    int closes = 0;
    int belowClicks = 0;
};

TEST_F(HouseAdsTest, EveryRequestIsLoggedWithItsExtras) {
    auto advert = Make();
    engine::AdRequest nonPersonalised;
    nonPersonalised.AddExtra("npa", "1");
    advert->LoadAd(nonPersonalised);
    EXPECT_TRUE(platform.LogLines().Contains("House adverts: request for \"unit\" with extras npa=1"));
    auto second = std::dynamic_pointer_cast<HouseInterstitial>(ads->CreateInterstitial("unit"));
    second->LoadAd({});
    EXPECT_TRUE(platform.LogLines().Contains("House adverts: request for \"unit\" with no extras"));
    EXPECT_TRUE(platform.LogLines().Contains("started for app \"app\""));
    // Requests are kept per advert: the one sent through second does not count here, although both
    // use the same unit.
    EXPECT_EQ(advert->Requests().size(), 1u);
}

TEST_F(HouseAdsTest, LoadsAfterItsLoadTime) {
    // The first value is the load time in seconds. At 0.02 s a frame, 25 frames make 0.5 s, too
    // early, and 55 frames make 1.1 s, past the 1 s asked for.
    auto advert = Make(HouseAdsDef{1.0f, false, "symbols/s", {}, {}});
    EXPECT_FALSE(advert->IsLoaded());
    advert->LoadAd({});
    platform.RunFrames(25);
    EXPECT_FALSE(advert->IsLoaded());
    platform.RunFrames(30);
    EXPECT_TRUE(advert->IsLoaded());
}

TEST_F(HouseAdsTest, ShowsItsCardUntilClosedThenReportsTheCloseOnce) {
    auto advert = Make(HouseAdsDef{0.0f, false, "symbols/s", {"finish", "boulder"}, {}});
    advert->LoadAd({});
    // With a load time of 0 the advert is ready as soon as LoadAd returns, without a frame in
    // between.
    ASSERT_TRUE(advert->IsLoaded());
    advert->Show();
    EXPECT_TRUE(advert->IsShowing());
    // Showing uses up the loaded advert, so the two states do not overlap.
    EXPECT_FALSE(advert->IsLoaded());
    ASSERT_NE(Find(HouseInterstitial::cardName), nullptr);
    const engine::GameObject* meaning = Find(HouseInterstitial::meaningName);
    ASSERT_NE(meaning, nullptr);
    // The first advert shows symbol 1. The list of names counts from 0, so its second entry,
    // boulder, is taken and given a capital, and the picture is the prefix symbols/s followed by
    // 1.
    EXPECT_EQ(meaning->GetComponent<engine::Text>()->GetText(), "Symbol 1: Boulder");
    const engine::GameObject* symbol = Find("HouseInterstitialSymbol");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetComponent<engine::Image>()->GetPicture()->name, "symbols/s1");

    // The card takes the clicks meant for the screen beneath.
    platform.Click({5.0f, 5.0f});
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(closes, 0);

    ClickClose();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(advert->IsShowing());
    EXPECT_EQ(Find(HouseInterstitial::cardName), nullptr);
    // Further frames must not report the same close again.
    platform.RunFrames(5);
    EXPECT_EQ(closes, 1);
    // Shown once: it does not load or show again.
    advert->LoadAd({});
    advert->Show();
    EXPECT_FALSE(advert->IsShowing());
}

TEST_F(HouseAdsTest, CardStaysUpWhenTheScreenBeneathIsReplaced) {
    auto advert = Make(HouseAdsDef{0.0f, false, "symbols/s", {}, {}});
    advert->LoadAd({});
    advert->Show();
    // The card is an object of the active scene, so it goes away with the old scene while the
    // advert still counts as showing.
    platform.GetEngine().Scenes().LoadScene("select");
    platform.RunFrame();
    ASSERT_EQ(platform.GetEngine().Scenes().ActiveSceneName(), "select");
    // The card is put up again by a routine of the new scene's frames.
    platform.RunFrames(2);
    ASSERT_NE(Find(HouseInterstitial::cardName), nullptr);
    EXPECT_TRUE(advert->IsShowing());
    ClickClose();
    EXPECT_EQ(closes, 1);
    // The new scene has its own full-screen click counter, so this also shows that the renewed
    // card covers it.
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(Find(HouseInterstitial::cardName), nullptr);
}

TEST_F(HouseAdsTest, AHandlerMayDestroyTheAdvertItCloses) {
    auto advert = Make(HouseAdsDef{0.0f, false, "symbols/s", {}, {}});
    // The handler captures this pointer by reference. Once advert is cleared below, it is the last
    // one the test holds, so the advert may lose its owner in the middle of reporting its own
    // close.
    std::shared_ptr<engine::InterstitialAd> held = advert;
    advert->SubscribeClosed([&held](engine::InterstitialAd& sender, const engine::AdClosedArgs&) {
        sender.Destroy();
        held = nullptr;
    });
    advert->LoadAd({});
    advert->Show();
    advert = nullptr;
    ClickClose();
    // The counter from Make still gets its one call, although another handler destroys the advert
    // during the same close.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(held, nullptr);
}

TEST_F(HouseAdsTest, FailedLoadNeverLoads) {
    // The second value makes the load fail. Show then puts up no card, and the log line is the
    // sign of what happened.
    auto advert = Make(HouseAdsDef{0.0f, true, "symbols/s", {}, {}});
    advert->LoadAd({});
    platform.RunFrames(100);
    EXPECT_FALSE(advert->IsLoaded());
    advert->Show();
    EXPECT_EQ(Find(HouseInterstitial::cardName), nullptr);
    EXPECT_TRUE(platform.LogLines().Contains("the load failed"));
}

TEST_F(HouseAdsTest, DestroyTakesTheCardDownWithoutAClose) {
    auto advert = Make(HouseAdsDef{0.0f, false, "symbols/s", {}, {}});
    advert->LoadAd({});
    advert->Show();
    advert->Destroy();
    platform.RunFrames(2);
    EXPECT_EQ(Find(HouseInterstitial::cardName), nullptr);
    // Taking the advert down from code is not a close by the player, so the handlers are not
    // called.
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(advert->IsLoaded());
}

TEST_F(HouseAdsTest, CardsGoThroughTheSymbolsInTurn) {
    // The symbols run from 1 to 20 and then start over: 21 gives 1 again, and 0, one step before
    // 1, gives 20.
    EXPECT_EQ(HouseInterstitial::SymbolOfAdvert(1), 1);
    EXPECT_EQ(HouseInterstitial::SymbolOfAdvert(20), 20);
    EXPECT_EQ(HouseInterstitial::SymbolOfAdvert(21), 1);
    EXPECT_EQ(HouseInterstitial::SymbolOfAdvert(0), 20);
    EXPECT_EQ(HouseInterstitial::CardLine(3, "hill"), "Symbol 3: Hill");
    EXPECT_EQ(HouseInterstitial::CardLine(20, "path junction"), "Symbol 20: Path junction");
    // Without a name the colon is dropped too.
    EXPECT_EQ(HouseInterstitial::CardLine(12, ""), "Symbol 12");
}

}  // namespace
}  // namespace kite::platform
