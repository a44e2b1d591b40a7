// The consent step of the start scene and the privacy button.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/services/rich_text.h"
#include "game/ads/but_privat.h"
#include "game/ads/consent_dialog_content.h"
#include "game/ads/my_consent.h"
#include "game/fixtures/menu_fixture.h"
#include "game/state/config.h"
#include "game/state/globall_obj.h"

namespace kite::game {
namespace {

using engine::EeaRegion;
using fixtures::FakeConsentDialog;
using fixtures::MenuFixture;
using fixtures::MenuFixtureDef;

// Kept as std::string so the ids can be used as map keys and joined to log text with +.
const std::string adsToggle(config::AdsToggleId);
const std::string accept(config::AcceptButtonId);

// Toggle states as the dialog hands them over on completion, with the advertising toggle as the
// sole entry.
std::map<std::string, bool> Ads(bool isOn) {
    return {{adsToggle, isOn}};
}

// Each test gets a fresh fixture. Tests that loop over cases build a further MenuFixture per case,
// so that what one case stores cannot decide the next.
class ConsentTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeConsentDialog> Dialog() { return fixture.consent.Latest(); }
    bool PrivacyShown() { return fixture.Object("BtnPrivacy").ActiveSelf(); }
    // Tells a missing key (nullopt) from a stored 0, which GetInt with its default of 0 would
    // blur.
    std::optional<int32_t> Stored(const char* key) {
        return fixture.Prefs().HasKey(key) ? std::optional<int32_t>(fixture.Prefs().GetInt(key, 0)) : std::nullopt;
    }

    MenuFixture fixture;
};

TEST_F(ConsentTest, FirstStartInTheEeaShowsTheDialogAndAcceptingOpensTheMenu) {
    // Accepting with the toggle off is an answer too: it must be stored as 0, not left absent.
    for (const bool toggleOn : {true, false}) {
        SCOPED_TRACE(toggleOn);
        MenuFixture start;
        start.Start("Start");
        EXPECT_EQ(start.consent.checks, 1);
        // The region was asked for but the fake holds its answer back, so there must be no dialog
        // yet.
        EXPECT_EQ(start.consent.Latest(), nullptr);
        start.consent.Answer(EeaRegion::InEea);
        const auto dialog = start.consent.Latest();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->shows, 1);
        EXPECT_FALSE(dialog->dismissible);
        EXPECT_TRUE(MyConsent::isInEEARegion);
        EXPECT_EQ(MyConsent::mDemoConsentDialog, dialog);
        ASSERT_EQ(dialog->toggles.size(), 1u);
        // Nothing is ticked for the player.
        EXPECT_FALSE(dialog->toggles[0].isOn);
        // The region is stored as soon as it is known, while the dialog is still open.
        EXPECT_EQ(start.Prefs().GetInt("isInEEA", -1), 1);
        // The start scene stays until the dialog ends.
        start.Platform().RunFrames(30);
        EXPECT_EQ(start.SceneName(), "Start");

        dialog->Complete(accept, Ads(toggleOn));
        start.Platform().RunFrame();
        EXPECT_EQ(start.SceneName(), "menu");
        // The default of -1 is neither of the expected values, so a key that was never written
        // fails in both rounds.
        EXPECT_EQ(start.Prefs().GetInt("ConsentAds", -1), toggleOn ? 1 : 0);
        EXPECT_TRUE(start.LogLines().Contains("Demo consent dialog completed with button ID: " + accept));
        // The menu's scripts start in the next frame: the privacy button stays for this player.
        start.Platform().RunFrame();
        EXPECT_TRUE(start.Object("BtnPrivacy").ActiveSelf());
    }
}

TEST_F(ConsentTest, DialogContentInOrder) {
    // With answerAtOnce the region answer arrives during Start, so the dialog already exists when
    // Start returns.
    fixture.consent.answerAtOnce = EeaRegion::InEea;
    fixture.Start("Start");
    const auto dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title, "Data Privacy Consent");
    // The order list records the parts as they were added, which the separate lists of texts,
    // toggles and buttons cannot show.
    EXPECT_EQ(dialog->order, (std::vector<std::string>{"text", "toggle " + adsToggle, "text", "button " + accept}));
    ASSERT_EQ(dialog->texts.size(), 2u);
    const std::string first = dialog->texts[0];
    // The expected link is built with the engine's own helper, so the test pins the address and
    // the wording but not the markup.
    EXPECT_NE(first.find(engine::RichTextLink(config::privacyPolicyUrl, "privacy policy")), std::string::npos);
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(dialog->texts[1],
              "Click the below button to confirm your consent. You can change this consent at any time in the "
              "\"Privacy\" page of this app.");
    const engine::ConsentToggleDef& toggle = dialog->toggles[0];
    EXPECT_EQ(toggle.title, "Advertising");
    EXPECT_TRUE(toggle.descriptionFollowsState);
    EXPECT_TRUE(toggle.interactable);
    // The description follows the toggle's state, so the player sees one of the two at a time and
    // each must carry both links by itself.
    for (const std::string& description : {toggle.onDescription, toggle.offDescription}) {
        // Each provider's link says whose policy it opens.
        EXPECT_NE(description.find(engine::RichTextLink(config::adNetworkPrivacyUrl, "Ad network privacy policy")),
                  std::string::npos)
            << description;
        EXPECT_NE(description.find(engine::RichTextLink(config::adMediationPrivacyUrl, "Ad mediation privacy policy")),
                  std::string::npos)
            << description;
        EXPECT_NE(engine::RichTextPlain(description).find("unique identifier"), std::string::npos);
    }
    EXPECT_NE(engine::RichTextPlain(toggle.onDescription).find("You will receive relevant adverts"), std::string::npos);
    ASSERT_EQ(dialog->buttons.size(), 1u);
    const engine::ConsentButtonDef& button = dialog->buttons[0];
    EXPECT_EQ(button.title, "Accept");
    EXPECT_EQ(button.titleColor, base::Color::White());
    // The same colour in both forms: 66 / 255 = 0.25882354, 179 / 255 = 0.7019608 and 255 / 255 =
    // 1. The float form is compared exactly, so a rounded literal would fail.
    EXPECT_EQ(button.backgroundColor, (base::Color{0.25882354f, 0.7019608f, 1.0f, 1.0f}));
    EXPECT_EQ(button.backgroundColor, base::Color::FromRgb8(66, 179, 255));
}

TEST_F(ConsentTest, OutsideTheEeaOrUndeterminedTheMenuOpensAtOnceAndThePrivacyButtonStaysHidden) {
    // An undetermined region is handled like one outside the EEA: 0 is stored, and the question is
    // settled for later starts.
    for (const EeaRegion region : {EeaRegion::NotInEea, EeaRegion::Undetermined}) {
        SCOPED_TRACE(std::string(engine::EeaRegionName(region)));
        MenuFixture start;
        start.consent.answerAtOnce = region;
        start.Start("Start");
        EXPECT_EQ(start.SceneName(), "menu");
        EXPECT_EQ(start.consent.Latest(), nullptr);
        EXPECT_EQ(start.Prefs().GetInt("isInEEA", -1), 0);
        EXPECT_FALSE(MyConsent::isInEEARegion);
        start.Platform().RunFrame();
        EXPECT_FALSE(start.Object("BtnPrivacy").ActiveSelf());
        // No answer was given, so none is stored; a 0 here would look like a refusal by the
        // player.
        EXPECT_FALSE(start.Prefs().HasKey("ConsentAds"));

        // Every later start goes straight on without asking, and the button stays hidden.
        start.Start("Start");
        // Still the one check from the first start: the stored 0 is enough to skip the question.
        EXPECT_EQ(start.consent.checks, 1);
        EXPECT_EQ(start.SceneName(), "menu");
        start.Platform().RunFrame();
        EXPECT_FALSE(start.Object("BtnPrivacy").ActiveSelf());
    }
}

TEST_F(ConsentTest, LateRegionAnswerStillShowsTheDialog) {
    fixture.Start("Start");
    // At 0.02 s a frame this is 2 s, which has to stay below regionWaitSeconds or the scene would
    // already have moved on.
    fixture.Platform().RunFrames(100);
    EXPECT_EQ(fixture.SceneName(), "Start");
    EXPECT_FALSE(fixture.Prefs().HasKey("isInEEA"));
    fixture.consent.Answer(EeaRegion::InEea);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->shows, 1);
    EXPECT_EQ(Stored("isInEEA"), 1);
}

TEST_F(ConsentTest, RegionAnswerThatNeverComesGoesOnWithoutConsentAndAsksAgainNextStart) {
    fixture.Start("Start");
    // The wait in frames of 0.02 s, cut to a whole number. The scene is checked 5 frames before
    // that point and 5 after it, so that rounding does not decide the result: a wait of 10 s would
    // be 500 frames, checked at 495 and 505.
    const int frames = static_cast<int>(fixture.Def().consent.regionWaitSeconds / 0.02f);
    fixture.Platform().RunFrames(frames - 5);
    EXPECT_EQ(fixture.SceneName(), "Start");
    fixture.Platform().RunFrames(10);
    EXPECT_EQ(fixture.SceneName(), "menu");
    EXPECT_TRUE(fixture.LogLines().Contains("no region answer"));
    // Nothing is decided for good: no region, no consent, no privacy button.
    EXPECT_FALSE(fixture.Prefs().HasKey("isInEEA"));
    EXPECT_FALSE(fixture.Prefs().HasKey("ConsentAds"));
    EXPECT_FALSE(MyConsent::isInEEARegion);
    fixture.Platform().RunFrame();
    EXPECT_FALSE(PrivacyShown());
    // An answer after all that finds nothing to do.
    fixture.consent.Answer(EeaRegion::InEea);
    // The menu is already open, so the late answer must neither put a dialog over it nor store the
    // region.
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(fixture.Prefs().HasKey("isInEEA"));

    // The next start asks again, and this time the answer comes.
    const int checks = fixture.consent.checks;
    // Loaded through the engine so that the same preferences carry over. The two frames let the
    // scene load and its scripts start.
    fixture.Engine().Scenes().LoadScene("Start");
    fixture.Platform().RunFrames(2);
    EXPECT_EQ(fixture.consent.checks, checks + 1);
    fixture.consent.Answer(EeaRegion::InEea);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->shows, 1);
    EXPECT_EQ(Stored("isInEEA"), 1);
}

TEST_F(ConsentTest, SecondStartInTheEeaOpensTheMenuAtOnceWithThePrivacyButton) {
    // The region is stored but "ConsentAds" is not, as after a dialog that ended without toggle
    // states. The start still does not ask again; the privacy button is then the way to give an
    // answer.
    fixture.Prefs().SetInt("isInEEA", 1);
    fixture.Start("Start");
    EXPECT_EQ(fixture.consent.checks, 0);
    EXPECT_EQ(fixture.SceneName(), "menu");
    fixture.Platform().RunFrame();
    EXPECT_TRUE(PrivacyShown());
}

TEST_F(ConsentTest, StoredRegionOtherThanTheUntestedMarkNeverAsks) {
    // Values besides 0 and 1 count as settled too, and are left as they are rather than corrected.
    // The default of -100 below is not in the list, so a removed key would fail.
    for (const int32_t stored : {0, 1, 3, -7}) {
        SCOPED_TRACE(stored);
        MenuFixture start;
        start.Prefs().SetInt("isInEEA", stored);
        start.Start("Start");
        EXPECT_EQ(start.consent.checks, 0);
        EXPECT_EQ(start.SceneName(), "menu");
        EXPECT_EQ(start.Prefs().GetInt("isInEEA", -100), stored);
    }
}

TEST_F(ConsentTest, CompletionWithoutToggleStatesStoresNothingButOpensTheMenu) {
    fixture.consent.answerAtOnce = EeaRegion::InEea;
    fixture.Start("Start");
    // Here nullopt means the dialog reported no states at all, which must not be taken for a
    // refusal.
    Dialog()->Complete(accept, std::nullopt);
    fixture.Platform().RunFrame();
    EXPECT_EQ(fixture.SceneName(), "menu");
    EXPECT_FALSE(fixture.Prefs().HasKey("ConsentAds"));
    // Other toggles than the advertising one store nothing either.
    MenuFixture other;
    other.consent.answerAtOnce = EeaRegion::InEea;
    other.Start("Start");
    // The states are present this time but hold a foreign id, so the consent has to be looked up
    // by the advertising id and not taken from whichever entry comes first.
    other.consent.Latest()->Complete(accept, std::map<std::string, bool>{{"analytics", true}});
    EXPECT_FALSE(other.Prefs().HasKey("ConsentAds"));
}

TEST_F(ConsentTest, DismissedDialogOpensTheMenu) {
    fixture.consent.answerAtOnce = EeaRegion::InEea;
    fixture.Start("Start");
    // Switching the toggle alone stores nothing; the state counts once the dialog completes. The
    // dialog is set up as not dismissible, yet if a dismissal is reported the player must still
    // leave the start scene.
    Dialog()->SwitchToggle(adsToggle, false);
    Dialog()->Dismiss();
    fixture.Platform().RunFrame();
    EXPECT_EQ(fixture.SceneName(), "menu");
    EXPECT_FALSE(fixture.Prefs().HasKey("ConsentAds"));
}

TEST_F(ConsentTest, StoredConsentDecidesTheToggleWhenTheDialogOpens) {
    struct Case {
        std::optional<int32_t> stored;
        bool on;
    };
    // A stored answer stays as it was given; with none, the box starts unticked.
    const Case cases[] = {{std::nullopt, false}, {1, true}, {0, false}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-100));
        MenuFixture start;
        // The value has to be stored before Start, because the dialog is built during it and reads
        // the consent then.
        if (c.stored.has_value()) {
            start.Prefs().SetInt("ConsentAds", *c.stored);
        }
        start.consent.answerAtOnce = EeaRegion::InEea;
        start.Start("Start");
        ASSERT_NE(start.consent.Latest(), nullptr);
        EXPECT_EQ(start.consent.Latest()->toggles[0].isOn, c.on);
    }
}

TEST_F(ConsentTest, WithoutAConsentComponentTheStartGoesOnToTheMenuAndAsksNextTime) {
    // Taken away before Start, since the start scene looks for the component as it begins. With no
    // region stored, the next start can ask again.
    fixture.Engine().SetConsent(nullptr);
    fixture.Start("Start");
    EXPECT_EQ(fixture.SceneName(), "menu");
    EXPECT_FALSE(fixture.Prefs().HasKey("isInEEA"));
    EXPECT_TRUE(fixture.LogLines().Contains("no consent component"));
}

TEST_F(ConsentTest, PrivacyButtonShowsOnlyInTheEea) {
    struct Case {
        std::optional<int32_t> stored;
        bool shown;
    };
    // As with the consent, only exactly 1 counts: a missing key, 0, 2 and 3 all hide the button.
    const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {3, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-100));
        MenuFixture menu;
        if (c.stored.has_value()) {
            menu.Prefs().SetInt("isInEEA", *c.stored);
        }
        menu.Start("settings");
        EXPECT_EQ(menu.Object("BtnPrivacy").ActiveSelf(), c.shown);
    }
}

TEST_F(ConsentTest, PrivacyButtonReopensTheDialogWithTheStoredAnswerAndTheScreenStays) {
    fixture.Prefs().SetInt("isInEEA", 1);
    fixture.Prefs().SetInt("ConsentAds", 0);
    fixture.Start("settings");
    // The click is split into press and release so that the shrunken scale in between can be seen.
    fixture.Press("BtnPrivacy");
    EXPECT_FLOAT_EQ(fixture.ScaleOf("BtnPrivacy"), 0.9f);
    fixture.Release("BtnPrivacy");
    EXPECT_FLOAT_EQ(fixture.ScaleOf("BtnPrivacy"), 1.0f);
    const auto dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // The button keeps its dialog in its own static field, apart from the one the start scene
    // uses.
    EXPECT_EQ(ButPrivat::mDemoConsentDialog, dialog);
    EXPECT_EQ(dialog->shows, 1);
    EXPECT_FALSE(dialog->dismissible);
    EXPECT_FALSE(dialog->toggles[0].isOn);

    dialog->SwitchToggle(adsToggle, true);
    EXPECT_TRUE(fixture.LogLines().Contains("ToggleStateUpdated. ID: " + adsToggle + "; new value: True"));
    dialog->Complete(accept, Ads(true));
    // A scene load asked for on completion would show within these frames. The start scene's
    // dialog leads to the menu, but this one must leave the player in the settings.
    fixture.Platform().RunFrames(3);
    EXPECT_EQ(fixture.SceneName(), "settings");
    EXPECT_EQ(fixture.Prefs().GetInt("ConsentAds", -1), 1);
    EXPECT_EQ(fixture.Prefs().GetInt("isInEEA", -1), 1);
    const std::vector<std::string>& lines = fixture.LogLines().Lines();
    const auto completed =
        std::find(lines.begin(), lines.end(), "Demo consent dialog completed with button ID: " + accept);
    ASSERT_NE(completed, lines.end());
    // Guards the two reads below: with at least 3 lines from the match to the end, completed + 2
    // is still a valid element.
    ASSERT_GE(lines.end() - completed, 3);
    EXPECT_EQ(*(completed + 1), "Consent toggles:");
    EXPECT_EQ(*(completed + 2), "Toggle ID: " + adsToggle + "; Value: True");
}

TEST_F(ConsentTest, PrivacyDialogDismissedOrWithoutStatesOnlyLogs) {
    fixture.Prefs().SetInt("isInEEA", 1);
    fixture.Prefs().SetInt("ConsentAds", 1);
    fixture.Start("menu");
    fixture.Click("BtnPrivacy");
    Dialog()->Dismiss();
    EXPECT_TRUE(fixture.LogLines().Contains("Demo consent dialog was dismissed."));
    // A dismissed dialog must not block the button: the second click makes a new one, hence the
    // two dialogs counted at the end.
    fixture.Click("BtnPrivacy");
    Dialog()->Complete(accept, std::nullopt);
    // The heading is searched for in the whole log, so neither the dismissal nor the completion
    // without states may have written it.
    EXPECT_FALSE(fixture.LogLines().Contains("Consent toggles:"));
    EXPECT_EQ(fixture.Prefs().GetInt("ConsentAds", -1), 1);
    fixture.Platform().RunFrame();
    EXPECT_EQ(fixture.SceneName(), "menu");
    EXPECT_EQ(fixture.consent.dialogs.size(), 2u);
}

TEST_F(ConsentTest, PrivacyButtonWithoutAComponentDoesNothing) {
    fixture.Prefs().SetInt("isInEEA", 1);
    fixture.Start("settings");
    // Removed only after Start, so the button is already showing for the stored region when its
    // click finds nothing to open.
    fixture.Engine().SetConsent(nullptr);
    fixture.Click("BtnPrivacy");
    // The field is static, so this also needs it to hold no dialog from an earlier test.
    EXPECT_EQ(ButPrivat::mDemoConsentDialog, nullptr);
    EXPECT_EQ(fixture.SceneName(), "settings");
}

}  // namespace
}  // namespace kite::game
