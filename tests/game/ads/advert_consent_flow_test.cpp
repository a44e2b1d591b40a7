// Across every flow that requests adverts (start-up, the close of an advert shown from the main menu or at a
// finish) and every way the consent changes (first start, privacy button): no request goes out without the
// non-personalised extra unless "ConsentAds" holds 1 at that moment.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/prefs/pref_store.h"
#include "game/fixtures/menu_fixture.h"
#include "game/fixtures/run_fixture.h"
#include "game/state/config.h"
#include "game/state/globall_obj.h"

namespace kite::game {
namespace {

using engine::EeaRegion;
using fixtures::FakeAds;
using fixtures::MenuFixture;

const std::string adsToggle(config::AdsToggleId);
const std::string accept(config::AcceptButtonId);

void ExpectConsentFollowed(const FakeAds& ads) {
    for (size_t i = 0; i < ads.requests.size(); ++i) {
        const FakeAds::Request& request = ads.requests[i];
        SCOPED_TRACE("request " + std::to_string(i + 1) + ", ConsentAds " +
                     (request.consentAds.has_value() ? std::to_string(*request.consentAds) : "absent"));
        EXPECT_EQ(FakeAds::NonPersonalised(request.request), request.consentAds != 1);
        // The extra is the only one, and never doubled.
        EXPECT_LE(request.request.extras.size(), 1u);
    }
}

// Closes the advert shown last, once loaded, after moving the clock on past the pacing.
void ShowAndClose(MenuFixture& fixture, const char* button) {
    fixture.ads.clock.Advance(1000);
    fixture.ads.ads.Latest()->FinishLoading();
    const int shows = fixture.ads.ads.Shows();
    fixture.Click(button);
    ASSERT_EQ(fixture.ads.ads.Shows(), shows + 1) << button;
    fixture.ads.ads.Latest()->Close();
}

TEST(AdvertConsentFlowTest, FirstStartInTheEeaThenThePrivacyButtonBothWays) {
    MenuFixture fixture;
    fixture.Start("Start");
    fixture.consent.Answer(EeaRegion::InEea);
    fixture.consent.Latest()->Complete(accept, std::map<std::string, bool>{{adsToggle, true}});
    fixture.Platform().RunFrames(2);
    ASSERT_EQ(fixture.SceneName(), "menu");

    // Shown and closed from the menu: the next request follows the new consent.
    ShowAndClose(fixture, "BtnLevel");
    fixture.Start("menu");
    ShowAndClose(fixture, "Play");

    // The player withdraws the consent with the privacy button.
    fixture.Start("menu");
    fixture.Click("BtnPrivacy");
    fixture.consent.Latest()->Complete(accept, std::map<std::string, bool>{{adsToggle, false}});
    ShowAndClose(fixture, "BtnSettings");
    // And gives it again.
    fixture.Start("settings");
    fixture.Click("BtnPrivacy");
    fixture.consent.Latest()->Complete(accept, std::map<std::string, bool>{{adsToggle, true}});
    fixture.Start("menu");
    ShowAndClose(fixture, "BtnLevel");

    ASSERT_EQ(fixture.ads.ads.requests.size(), 5u);
    ExpectConsentFollowed(fixture.ads.ads);
    EXPECT_EQ(fixture.ads.ads.requests.front().consentAds, std::nullopt);
    EXPECT_EQ(fixture.ads.ads.requests.back().consentAds, 1);
}

TEST(AdvertConsentFlowTest, FirstStartAcceptedAsOfferedMakesNoPersonalisedRequest) {
    MenuFixture fixture;
    fixture.Start("Start");
    fixture.consent.Answer(EeaRegion::InEea);
    const auto dialog = fixture.consent.Latest();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->toggles.size(), 1u);
    EXPECT_FALSE(dialog->toggles[0].isOn);
    // The player accepts without touching the toggle.
    dialog->Complete(accept, std::map<std::string, bool>{{adsToggle, dialog->toggles[0].isOn}});
    fixture.Platform().RunFrames(2);
    ASSERT_EQ(fixture.SceneName(), "menu");
    EXPECT_EQ(fixture.Prefs().GetInt("ConsentAds", -1), 0);
    for (const char* button : {"BtnLevel", "BtnSettings", "Play"}) {
        fixture.Start("menu");
        ShowAndClose(fixture, button);
    }
    ASSERT_EQ(fixture.ads.ads.requests.size(), 4u);
    for (const FakeAds::Request& request : fixture.ads.ads.requests) {
        EXPECT_TRUE(FakeAds::NonPersonalised(request.request));
    }
}

TEST(AdvertConsentFlowTest, OutsideTheEeaEveryRequestIsNonPersonalised) {
    MenuFixture fixture;
    fixture.consent.answerAtOnce = EeaRegion::NotInEea;
    fixture.Start("Start");
    fixture.Platform().RunFrame();
    for (const char* button : {"BtnLevel", "BtnSettings", "Play"}) {
        fixture.Start("menu");
        ShowAndClose(fixture, button);
    }
    ASSERT_EQ(fixture.ads.ads.requests.size(), 4u);
    ExpectConsentFollowed(fixture.ads.ads);
    for (const FakeAds::Request& request : fixture.ads.ads.requests) {
        EXPECT_TRUE(FakeAds::NonPersonalised(request.request));
    }
}

TEST(AdvertConsentFlowTest, AdvertShownAtTheFinishRequestsTheNextByTheConsent) {
    for (const std::optional<int32_t> consent :
         {std::optional<int32_t>{}, std::optional<int32_t>{0}, std::optional<int32_t>{1}}) {
        SCOPED_TRACE(consent.value_or(-1));
        fixtures::RunFixture run;
        fixtures::FakeAdServices ads;
        ads.Install(run.Platform().GetEngine());
        ads.ads.prefs = &run.Prefs();
        ads.ads.loadAtOnce = true;
        if (consent.has_value()) {
            run.Prefs().SetInt("ConsentAds", *consent);
        }
        GloballObj::RequestInterstitial(run.Platform().GetEngine());
        run.Start();
        ASSERT_TRUE(run.Has("Finish(Clone)"));
        GloballObj::dist->assign({"Finish(Clone)"});
        GloballObj::dst1->assign({"Finish(Clone)"});
        GloballObj::isRun = true;
        run.Touch("Finish(Clone)");
        ASSERT_EQ(ads.ads.Shows(), 1);
        ads.ads.Latest()->Close();
        ASSERT_EQ(ads.ads.requests.size(), 2u);
        ExpectConsentFollowed(ads.ads);
    }
}

}  // namespace
}  // namespace kite::game
