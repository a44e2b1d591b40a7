// Interstitial advert pacing: the ad clock, the start-up, requests by consent, showing and the close.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/prefs/pref_store.h"
#include "game/fixtures/menu_fixture.h"
#include "game/state/config.h"
#include "game/state/globall_obj.h"

namespace kite::game {
namespace {

using engine::LocalDateTime;
using fixtures::FakeInterstitial;
using fixtures::MenuFixture;

// Truncation makes both sides of the epoch meet at 0: half a second before it gives 0 where
// rounding down would give -1, and 1.5 seconds before gives -1.
TEST(AdClockTest, SecondsSinceTheStartOf2019TruncatedTowardZero) {
    struct Case {
        LocalDateTime dt;
        int32_t seconds;
    };
    // The 2024 row is 1826 days for five years, one of them a leap year, plus 121 days to 1 May,
    // plus 12 hours: 1947 * 86400 + 43200 = 168264000. The row with the largest year also needs
    // day and second counts wider than 32 bits before the result is limited.
    const Case cases[] = {
        {{2019, 1, 1, 0, 0, 0, 0}, 0},
        {{2019, 1, 1, 0, 1, 40, 0}, 100},
        {{2018, 12, 31, 23, 59, 59, 500000}, 0},
        {{2018, 12, 31, 23, 59, 59, 0}, -1},
        {{2018, 12, 31, 23, 59, 58, 500000}, -1},
        {{2019, 1, 1, 0, 0, 0, 999999}, 0},
        {{2019, 1, 2, 0, 0, 0, 0}, 86400},
        {{2020, 3, 1, 0, 0, 0, 0}, (365 + 31 + 29) * 86400},
        {{2024, 5, 1, 12, 0, 0, 0}, 168264000},
        // A month past December is January of the next year.
        {{2019, 13, 1, 0, 0, 0, 0}, 365 * 86400},
        {{2019, 1, 1, 0, 0, 61, 0}, 61},
        {{2019, 1, 1, 0, 0, 0, -1}, 0},
        {{2019, 1, 1, 0, 0, 0, -1000001}, -1},
        // Beyond what 32 bits hold, the clock stops at the ends.
        {{2100, 1, 1, 0, 0, 0, 0}, std::numeric_limits<int32_t>::max()},
        {{1900, 1, 1, 0, 0, 0, 0}, std::numeric_limits<int32_t>::min()},
        {{2147483647, 1, 1, 0, 0, 0, 0}, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dt.year) + "-" + std::to_string(c.dt.month) + "-" + std::to_string(c.dt.day) +
                     " " + std::to_string(c.dt.second) + "." + std::to_string(c.dt.microsecond));
        EXPECT_EQ(GloballObj::ConvertDateTimeToInt32(c.dt), c.seconds);
    }
}

// Tests set a fake clock in ad clock seconds, offer an advert, and read the show count and the
// stored "lastAd" to see whether the offer was taken.
class AdPacingTest : public ::testing::Test {
protected:
    int32_t Now() { return GloballObj::ConvertDateTimeToInt32(fixture.ads.clock.now); }
    void At(int64_t adClock) { fixture.ads.clock.SetAdClock(adClock); }
    void Offer() { GloballObj::ShowInterstitial(fixture.Engine()); }
    int Shows() { return fixture.ads.ads.Shows(); }
    // The newest advert. Closing one requests another, so this returns a different object after
    // Close.
    std::shared_ptr<FakeInterstitial> Advert() { return fixture.ads.ads.Latest(); }
    // The default of -999 makes a missing key differ from the times the tests expect.
    int32_t LastAd() { return fixture.Prefs().GetInt("lastAd", -999); }

    // The start scene at ad clock s, with its first advert loaded.
    void StartUpAt(int64_t s) {
        // The clock has to be set before Start, because the start scene writes "lastAd" from it.
        At(s);
        fixture.Start("Start");
        ASSERT_NE(Advert(), nullptr);
        Advert()->FinishLoading();
    }

    MenuFixture fixture;
};

TEST_F(AdPacingTest, StartUpStartsTheSdkRequestsAnAdvertAndHoldsAdvertsBack) {
    const int64_t s = 100000000;
    At(s);
    fixture.Start("Start");
    EXPECT_EQ(fixture.ads.ads.iosPause, std::vector<bool>{true});
    EXPECT_EQ(fixture.ads.ads.initialized, std::vector<std::string>{std::string(config::appId)});
    ASSERT_EQ(fixture.ads.ads.adverts.size(), 1u);
    EXPECT_EQ(Advert()->adUnitId, config::adUnitId);
    EXPECT_EQ(Advert()->handlers.size(), 1u);
    ASSERT_EQ(Advert()->requests.size(), 1u);
    // Nothing has been shown yet, but the start-up stores a time 300 seconds ahead. Together with
    // the usual gap of more than 300 seconds this delays the first advert by more than 600.
    EXPECT_EQ(LastAd(), s + 300);
    EXPECT_EQ(GloballObj::interstitial, Advert());
}

TEST_F(AdPacingTest, FirstAdvertComesMoreThan600SecondsAfterStartUp) {
    const int64_t s = 150000000;
    StartUpAt(s);
    // At 600 the gap to "lastAd" is 600 - 300 = 300, which is not yet more than 300; at 601 it is.
    // A refused offer must leave "lastAd" alone, or frequent offers would keep restarting the
    // wait.
    for (const int64_t later : {10, 300, 599, 600}) {
        At(s + later);
        Offer();
        EXPECT_EQ(Shows(), 0) << later;
        EXPECT_EQ(LastAd(), s + 300) << later;
    }
    At(s + 601);
    Offer();
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(LastAd(), s + 601);
}

TEST_F(AdPacingTest, AfterAnAdvertTheNextComesMoreThan300SecondsLater) {
    const int64_t s = 150000000;
    StartUpAt(s);
    const int64_t t = s + 1000;
    At(t);
    Offer();
    ASSERT_EQ(Shows(), 1);
    // Kept before Close, since Advert() returns the replacement afterwards.
    const auto first = Advert();
    // The close requests the next advert at once, in place of the shown one.
    first->Close();
    EXPECT_TRUE(first->destroyed);
    ASSERT_EQ(fixture.ads.ads.adverts.size(), 2u);
    EXPECT_EQ(GloballObj::interstitial, Advert());
    EXPECT_EQ(Advert()->handlers.size(), 1u);
    Advert()->FinishLoading();

    At(t + 300);
    Offer();
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(LastAd(), t);
    At(t + 301);
    Offer();
    EXPECT_EQ(Shows(), 2);
    // Counts on the new object alone, so the total of two means one show for each advert and not
    // the first one shown twice.
    EXPECT_EQ(Advert()->shows, 1);
    EXPECT_EQ(LastAd(), t + 301);
}

TEST_F(AdPacingTest, NothingHappensBeforeTheAdvertHasLoaded) {
    const int64_t s = 150000000;
    At(s);
    fixture.Start("Start");
    At(s + 5000);
    Offer();
    EXPECT_EQ(Shows(), 0);
    EXPECT_EQ(LastAd(), s + 300);
    // The clock does not move between the two offers, so loading alone decides. The refused offer
    // has not used up the turn.
    Advert()->FinishLoading();
    Offer();
    EXPECT_EQ(Shows(), 1);
}

TEST_F(AdPacingTest, FailedLoadMeansNoAdvertForTheRestOfTheRun) {
    // Both switches must be set before Start, which makes the request that is to fail.
    fixture.ads.ads.failLoads = true;
    fixture.ads.ads.loadAtOnce = true;
    const int64_t s = 150000000;
    At(s);
    fixture.Start("Start");
    // Every offer comes at least 601 seconds after start-up, so pacing would allow it and only the
    // failed load can hold the advert back.
    for (int64_t later = 601; later < 100000; later += 997) {
        At(s + later);
        Offer();
    }
    EXPECT_EQ(Shows(), 0);
    // Not requested again, and nothing shown or logged to the player.
    EXPECT_EQ(fixture.ads.ads.adverts.size(), 1u);
    EXPECT_EQ(fixture.ads.ads.requests.size(), 1u);
    EXPECT_EQ(LastAd(), s + 300);
}

TEST_F(AdPacingTest, ClockSetBackHoldsAdvertsBackAndClockSetForwardLetsOneComeEarly) {
    const int64_t s = 150000000;
    StartUpAt(s);
    // Forward: a day later at once.
    At(s + 86400);
    Offer();
    EXPECT_EQ(Shows(), 1);
    const int64_t t = s + 86400;
    // Close requests the replacement, and the next line finishes loading that new advert, not the
    // closed one.
    Advert()->Close();
    Advert()->FinishLoading();
    // Back by an hour: held until the clock has passed "lastAd" + 300 again.
    At(t - 3600);
    Offer();
    At(t + 300);
    Offer();
    EXPECT_EQ(Shows(), 1);
    At(t + 301);
    Offer();
    EXPECT_EQ(Shows(), 2);
}

TEST_F(AdPacingTest, MissingLastAdLetsTheFirstLoadedAdvertShowAtOnce) {
    fixture.ads.ads.loadAtOnce = true;
    fixture.Start("menu");
    // The menu scene requests no advert by itself, unlike the start scene. The request does not
    // write "lastAd"; showing does.
    GloballObj::RequestInterstitial(fixture.Engine());
    EXPECT_FALSE(fixture.Prefs().HasKey("lastAd"));
    Offer();
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(LastAd(), Now());
}

TEST_F(AdPacingTest, ClockFarBefore2019DoesNotWrapThePacingRound) {
    fixture.ads.ads.loadAtOnce = true;
    fixture.Start("menu");
    GloballObj::RequestInterstitial(fixture.Engine());
    // The clock now reads the lowest 32-bit value. Taking 300 from it in 32 bits would wrap to a
    // large positive number and could let an advert through.
    fixture.ads.clock.now = {1900, 1, 1, 0, 0, 0, 0};
    Offer();
    EXPECT_EQ(Shows(), 0);
    EXPECT_FALSE(fixture.Prefs().HasKey("lastAd"));
}

TEST_F(AdPacingTest, StartUpAtTheEndOfTheClocksRangeHoldsAsFarAsItCan) {
    fixture.ads.clock.now = {2100, 1, 1, 0, 0, 0, 0};
    fixture.Start("Start");
    // The clock already reads the highest value, so adding 300 has to stop there. Wrapping to a
    // negative time would make the last advert look long past.
    EXPECT_EQ(LastAd(), std::numeric_limits<int32_t>::max());
}

TEST_F(AdPacingTest, RequestsAskForNonPersonalisedAdvertsUnlessConsentIsOne) {
    struct Case {
        std::optional<int32_t> consentAds;
        bool nonPersonalised;
    };
    const Case cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, true}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consentAds.value_or(-100));
        // Each case gets its own fixture, because consent has to be stored before Start makes the
        // request and the request list must begin empty.
        MenuFixture run;
        if (c.consentAds.has_value()) {
            run.Prefs().SetInt("ConsentAds", *c.consentAds);
        }
        run.Start("Start");
        ASSERT_EQ(run.ads.ads.requests.size(), 1u);
        const engine::AdRequest& request = run.ads.ads.requests.front().request;
        if (c.nonPersonalised) {
            EXPECT_EQ(request.extras, (std::vector<std::pair<std::string, std::string>>{{"npa", "1"}}));
        } else {
            EXPECT_TRUE(request.extras.empty());
        }
    }
}

TEST_F(AdPacingTest, ConsentGivenLaterTakesEffectWithTheNextRequest) {
    const int64_t s = 150000000;
    StartUpAt(s);
    // The loaded advert was requested without consent and stays that way. Closing it makes the
    // second request, which reads the new value.
    fixture.Prefs().SetInt("ConsentAds", 1);
    At(s + 601);
    Offer();
    Advert()->Close();
    ASSERT_EQ(fixture.ads.ads.requests.size(), 2u);
    EXPECT_TRUE(fixture.ads.ads.NonPersonalised(fixture.ads.ads.requests[0].request));
    EXPECT_FALSE(fixture.ads.ads.NonPersonalised(fixture.ads.ads.requests[1].request));
}

TEST_F(AdPacingTest, WithoutSdkOrClockThereAreNoAdvertsAndNoCrash) {
    // Removed before Start, so the start scene itself must cope without it. The offer and the menu
    // click afterwards show that the game goes on as usual.
    fixture.Engine().SetAds(nullptr);
    fixture.Start("Start");
    EXPECT_TRUE(fixture.LogLines().Contains("no advertising SDK"));
    EXPECT_EQ(GloballObj::interstitial, nullptr);
    Offer();
    fixture.Start("menu");
    fixture.Click("BtnLevel");
    EXPECT_EQ(fixture.SceneName(), "select");

    MenuFixture noClock;
    noClock.Engine().SetDeviceClock(nullptr);
    // Loads finish at once here, so a slow load cannot be the reason that nothing is shown. A
    // missing "lastAd" would normally let an advert through, but without a clock the offer is
    // refused and logged.
    noClock.ads.ads.loadAtOnce = true;
    noClock.Start("Start");
    EXPECT_FALSE(noClock.Prefs().HasKey("lastAd"));
    GloballObj::ShowInterstitial(noClock.Engine());
    EXPECT_EQ(noClock.ads.ads.Shows(), 0);
    EXPECT_TRUE(noClock.LogLines().Contains("no device clock"));
}

}  // namespace
}  // namespace kite::game
