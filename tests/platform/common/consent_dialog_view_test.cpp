/*
 * Tests the consent dialog as the player meets it: what it shows, how its toggle, links, button
 * and backdrop answer clicks, and how it ends. The fixture starts a headless screen covered by one
 * click-counting toggle, builds a dialog through the consent component and records the dialog's
 * events in its own members, which the tests compare after tapping objects by name. Content is
 * appended and events subscribed before Show. A separate test lays the dialog out on several
 * screen sizes and measures the panel against what it holds.
 */
#include "platform/common/consent_dialog_view.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/services/rich_text.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "fixtures/player_moves.h"
#include "platform/common/consent_component.h"
#include "platform/headless/headless_platform.h"

namespace kite::platform {
namespace {

// The channels are 66, 179 and 255 out of 255. Matching this colour on the button's image shows
// that the colour given in the definition reached it.
constexpr base::Color buttonColor{0.25882354f, 0.7019608f, 1.0f, 1.0f};

class ConsentDialogViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.GetEngine().Scenes().Register("screen", [this](engine::Scene& scene) {
            // A button of the screen beneath, which must not hear the dialog's clicks.
            engine::GameObject& below = scene.CreateObject("Below");
            // Anchors at opposite corners with no extra size stretch the button over the whole
            // screen, so a click anywhere that gets past the dialog is counted.
            engine::UiRectDef rect;
            rect.anchorMin = {0.0f, 0.0f};
            rect.anchorMax = {1.0f, 1.0f};
            rect.size = {0.0f, 0.0f};
            below.AddComponent<engine::UiRect>(rect);
            below.AddComponent<engine::Toggle>(false).AddListener([this](bool) { ++belowClicks; });
        });
        platform.GetEngine().Scenes().Register("other", [](engine::Scene&) {});
        ASSERT_TRUE(platform.Start("screen"));
        platform.RunFrame();
        ConsentComponentDef def;
        def.region = "DE";
        component = std::make_unique<ConsentComponent>(platform.GetEngine(), def);
    }

    // A dialog as the game builds it: title, paragraph with a link, toggle, paragraph, button.
    std::shared_ptr<ConsentDialogView> Build(bool toggleOn) {
        // The component hands the dialog back through a more general type; the tests work with the
        // view itself.
        auto dialog = std::dynamic_pointer_cast<ConsentDialogView>(component->CreateDialog());
        EXPECT_NE(dialog, nullptr);
        dialog->SetTitle("Data Privacy Consent");
        // Texts are numbered from 1 in the order appended, and the toggle between them takes no
        // number: this one becomes ConsentText1 with its link ConsentText1Link1, and the one after
        // the toggle ConsentText2.
        dialog->AppendText("We follow our " + engine::RichTextLink("https://k.example/privacy", "privacy policy") +
                           ".\n");
        engine::ConsentToggleDef toggle;
        toggle.id = "ads";
        toggle.title = "Advertising";
        // Two links here and one in the off description, so that the numbering of links within one
        // text can be checked as well.
        toggle.onDescription = "On: " + engine::RichTextLink("https://a.example/p", "A") + " and " +
                               engine::RichTextLink("https://b.example/p", "B") + ".";
        toggle.offDescription = "Off: " + engine::RichTextLink("https://a.example/p", "A") + ".";
        toggle.isOn = toggleOn;
        dialog->AppendToggle(toggle);
        dialog->AppendText("Click the below button.");
        engine::ConsentButtonDef button;
        button.id = "accept";
        button.title = "Accept";
        button.titleColor = base::Color::White();
        button.backgroundColor = buttonColor;
        dialog->AppendButton(button);
        // The listeners write to the fixture's members, so a test that builds two dialogs sees the
        // events of both in the same counts.
        dialog->SubscribeCompleted(
            [this](engine::ConsentDialog&, const engine::ConsentResult& result) { results.push_back(result); });
        dialog->SubscribeDismissed([this](engine::ConsentDialog&) { ++dismissals; });
        dialog->SubscribeToggleStateUpdated([this](engine::ConsentDialog&, std::string_view id, bool isOn) {
            toggles.push_back(std::string(id) + (isOn ? " on" : " off"));
        });
        return dialog;
    }

    engine::Scene& Scene() { return *platform.GetEngine().Scenes().ActiveScene(); }
    // Looks at inactive objects too, because the toggle description not in use stays in the scene,
    // only switched off.
    engine::GameObject* Find(const std::string& name) { return Scene().FindIncludingInactive(name); }
    bool Shown(const std::string& name) {
        engine::GameObject* object = Find(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& name) {
        engine::GameObject* object = Find(name);
        auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    // The assertion reports the missing or untappable name, but returns from this helper alone;
    // the calling test goes on.
    void ClickOn(const std::string& name) { ASSERT_TRUE(kite::fixtures::TapNamed(platform, name)) << name; }

    HeadlessPlatform platform;
    // Declared after the platform, so it is destroyed before the engine it was built on.
    std::unique_ptr<ConsentComponent> component;
    std::vector<engine::ConsentResult> results;
    std::vector<std::string> toggles;
    int dismissals = 0;
    int belowClicks = 0;
};

TEST_F(ConsentDialogViewTest, ShowsItsContentOverTheScreen) {
    auto dialog = Build(true);
    dialog->Show(false);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf("ConsentTitle"), "Data Privacy Consent");
    // The link's markup is gone from the shown text and its title stands in the sentence; the
    // address is checked by the test that opens links.
    EXPECT_EQ(TextOf("ConsentText1"), "We follow our privacy policy.\n");
    EXPECT_EQ(TextOf("ConsentText1Link1"), "privacy policy");
    EXPECT_EQ(TextOf("ConsentText2"), "Click the below button.");
    EXPECT_EQ(TextOf("ConsentToggle_adsTitle"), "Advertising");
    EXPECT_TRUE(Shown("ConsentToggle_adsOn"));
    EXPECT_FALSE(Shown("ConsentToggle_adsOff"));
    EXPECT_EQ(TextOf("ConsentToggle_adsOnText"), "On: A and B.");
    EXPECT_EQ(TextOf("ConsentToggle_adsOnTextLink2"), "B");
    EXPECT_TRUE(Find("ConsentToggle_ads")->GetComponent<engine::Toggle>()->IsOn());
    EXPECT_EQ(Find("ConsentButton_accept")->GetComponent<engine::Image>()->GetColor(), buttonColor);
    EXPECT_EQ(TextOf("ConsentButton_acceptTitle"), "Accept");
    EXPECT_EQ(Find("ConsentButton_acceptTitle")->GetComponent<engine::Text>()->Def().color, base::Color::White());
    // Laid out inside the screen, top to bottom in the order appended.
    const auto top = [this](const char* name) { return Find(name)->GetComponent<engine::UiRect>()->ScreenRect().y; };
    // The y axis points up and y is a rect's lower edge, so an element further down the screen has
    // the smaller value. The last check keeps the button above the screen's lower edge.
    EXPECT_GT(top("ConsentTitle"), top("ConsentText1"));
    EXPECT_GT(top("ConsentText1"), top("ConsentToggle_adsRow"));
    EXPECT_GT(top("ConsentToggle_adsRow"), top("ConsentText2"));
    EXPECT_GT(top("ConsentText2"), top("ConsentButton_accept"));
    EXPECT_GT(top("ConsentButton_accept"), 0.0f);
}

TEST_F(ConsentDialogViewTest, ToggleSwitchesItsDescriptionAndTheButtonCompletesWithItsState) {
    auto dialog = Build(true);
    dialog->Show(false);
    ClickOn("ConsentToggle_ads");
    // The dialog was built with the toggle on, so a single tap gives exactly one event, and it
    // carries the new state.
    EXPECT_EQ(toggles, std::vector<std::string>{"ads off"});
    EXPECT_FALSE(Shown("ConsentToggle_adsOn"));
    EXPECT_TRUE(Shown("ConsentToggle_adsOff"));
    EXPECT_EQ(dialog->ToggleStates(), (std::map<std::string, bool>{{"ads", false}}));

    ClickOn("ConsentButton_accept");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].buttonId, "accept");
    EXPECT_EQ(results[0].toggleStates, (std::map<std::string, bool>{{"ads", false}}));
    EXPECT_FALSE(dialog->IsOpen());
    // The dialog's objects are gone as soon as the tap is over, without a further frame; a root
    // left behind would go on covering the screen.
    EXPECT_EQ(Find(ConsentDialogView::rootName), nullptr);
    EXPECT_EQ(belowClicks, 0);
    // The screen beneath takes clicks again.
    platform.Click({10.0f, 10.0f});
    // Still one after three clicks in all: the two on the dialog did not come through.
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(ConsentDialogViewTest, LinksOpenThroughThePlatform) {
    // Built with the toggle off, so that the off description is the one showing and its link can
    // be tapped.
    auto dialog = Build(false);
    dialog->Show(false);
    ClickOn("ConsentText1Link1");
    ClickOn("ConsentToggle_adsOffTextLink1");
    // The headless services keep the addresses in the order they were opened, which matches the
    // two taps.
    EXPECT_EQ(platform.Services().OpenedUrls(),
              (std::vector<std::string>{"https://k.example/privacy", "https://a.example/p"}));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(results.empty());
}

TEST_F(ConsentDialogViewTest, OnlyADismissibleDialogClosesFromTheBackdrop) {
    auto fixed = Build(true);
    fixed->Show(false);
    // A point near the screen's corner, outside the panel. The click must neither close this
    // dialog nor fall through to the button beneath.
    platform.Click({5.0f, 5.0f});
    EXPECT_TRUE(fixed->IsOpen());
    EXPECT_EQ(dismissals, 0);
    EXPECT_EQ(belowClicks, 0);
    // The first dialog is completed, and a frame run, before the second one is built over the same
    // screen.
    ClickOn("ConsentButton_accept");
    platform.RunFrame();

    auto dismissible = Build(true);
    dismissible->Show(true);
    platform.Click({5.0f, 5.0f});
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(dismissible->IsOpen());
    // The one result is from the first dialog's button: dismissing the second reports a dismissal
    // and no completion.
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(ConsentDialogViewTest, GoesWithItsScreenAndReportsNothing) {
    auto dialog = Build(true);
    dialog->Show(false);
    // The scene change takes the dialog's objects away while the test still holds the dialog,
    // which must then answer for itself without them.
    platform.GetEngine().Scenes().LoadScene("other");
    platform.RunFrames(2);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(dismissals, 0);
    // What the toggles stood at when the dialog was made.
    EXPECT_EQ(dialog->ToggleStates(), (std::map<std::string, bool>{{"ads", true}}));
}

TEST_F(ConsentDialogViewTest, ShownOnce) {
    auto dialog = Build(true);
    dialog->Show(false);
    // The second call is logged and builds nothing.
    dialog->Show(false);
    int roots = 0;
    // Counts through every object, since a search by name would return one root even if there were
    // two.
    for (const auto& object : Scene().Objects()) {
        roots += object->Name() == ConsentDialogView::rootName ? 1 : 0;
    }
    EXPECT_EQ(roots, 1);
    EXPECT_TRUE(platform.LogLines().Contains("already shown"));
}

// Makes its own platform for each case instead of using the fixture, because the screen size is
// fixed when the platform is built.
TEST(ConsentDialogViewLayoutTest, ThePanelIsAsTallAsItsContentAndHoldsItOnEveryScreen) {
    // Long enough to wrap over several lines, so the height of each text depends on the width the
    // screen leaves it.
    const std::string words =
        "Kite stays free because it shows adverts. May we use information about how you use this app to show you "
        "adverts that are relevant to you? ";
    // Two upright screens, one lying on its side, and a small one of 800x480 that leaves the least
    // height for the same words.
    for (const engine::Screen screen : {engine::Screen{1080, 1920}, engine::Screen{1080, 2400},
                                        engine::Screen{1920, 1080}, engine::Screen{800, 480}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        HeadlessPlatform platform(HeadlessDef{0.02f, screen, false});
        platform.GetEngine().Scenes().Register("screen", [](engine::Scene&) {});
        ASSERT_TRUE(platform.Start("screen"));
        platform.RunFrame();
        ConsentComponentDef def;
        def.region = "DE";
        ConsentComponent component(platform.GetEngine(), def);
        auto dialog = component.CreateDialog();
        dialog->SetTitle("Data Privacy Consent");
        dialog->AppendText(words + engine::RichTextLink("https://k.example/privacy", "privacy policy") + ".\n");
        engine::ConsentToggleDef toggle;
        toggle.id = "ads";
        toggle.title = "Advertising";
        // Twice the words of the off description, so the two states need different heights; both
        // are measured below, whichever one is showing.
        toggle.onDescription = words + words + engine::RichTextLink("https://a.example/p", "A policy") + " and " +
                               engine::RichTextLink("https://b.example/p", "B policy") + ".";
        toggle.offDescription = words + engine::RichTextLink("https://a.example/p", "A policy") + ".";
        dialog->AppendToggle(toggle);
        dialog->AppendText(words);
        engine::ConsentButtonDef button;
        button.id = "accept";
        button.title = "Accept";
        dialog->AppendButton(button);
        dialog->Show(false);

        engine::Scene& scene = *platform.GetEngine().Scenes().ActiveScene();
        // Finds inactive objects too, for the hidden description. A missing object is reported by
        // name and gives an empty rect, so the remaining checks can still run.
        const auto rectOf = [&scene](const std::string& name) {
            const engine::GameObject* object = scene.FindIncludingInactive(name);
            EXPECT_NE(object, nullptr) << name;
            return object != nullptr ? object->GetComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
        };
        const engine::Rect panel = rectOf("ConsentPanel");
        EXPECT_GE(panel.x, 0.0f);
        EXPECT_GE(panel.y, 0.0f);
        EXPECT_LE(panel.x + panel.width, static_cast<float>(screen.width));
        EXPECT_LE(panel.y + panel.height, static_cast<float>(screen.height));
        for (const char* name :
             {"ConsentTitle", "ConsentText1", "ConsentText1Link1", "ConsentToggle_adsRow", "ConsentToggle_adsOn",
              "ConsentToggle_adsOnTextLink2", "ConsentToggle_adsOff", "ConsentText2", "ConsentButton_accept"}) {
            const engine::Rect r = rectOf(name);
            // Half a pixel of slack on each side allows for rounding in the layout.
            EXPECT_GE(r.x, panel.x - 0.5f) << name;
            EXPECT_GE(r.y, panel.y - 0.5f) << name;
            EXPECT_LE(r.x + r.width, panel.x + panel.width + 0.5f) << name;
            EXPECT_LE(r.y + r.height, panel.y + panel.height + 0.5f) << name;
        }
        // No empty card under the button or over the title: the panel ends a margin from what it holds.
        const engine::Rect title = rectOf("ConsentTitle");
        const engine::Rect accept = rectOf("ConsentButton_accept");
        // Being inside the panel is not enough, as a panel filling the screen would pass that too.
        // The gaps under the button and over the title must each stay below 6% of the panel's
        // height: under 60 pixels for a panel 1000 tall.
        EXPECT_LT(accept.y - panel.y, 0.06f * panel.height);
        EXPECT_LT(panel.y + panel.height - (title.y + title.height), 0.06f * panel.height);
    }
}

}  // namespace
}  // namespace kite::platform
