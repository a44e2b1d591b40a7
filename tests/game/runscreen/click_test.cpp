/*
 * Checks the sky picker, which sets the scene's sky and the tint of its thumbnails by index. The
 * fixture builds a small scene with ten thumbnails under one selector object and a configurable
 * number of skies, then calls the component directly. The remaining cases cover indexes out of
 * range and a thumbnail that has no sky.
 */
#include "game/runscreen/click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "platform/headless/headless_platform.h"

namespace kite::game {
namespace {

class ClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs when the scene is started below, and it fills in the click pointer that
        // the tests use.
        platform.GetEngine().Scenes().Register("Study map", [this](engine::Scene& scene) {
            engine::GameObject& selector = scene.CreateObject("Skies");
            for (int i = 0; i < Click::thumbnailCount; ++i) {
                scene.CreateObject("Sky" + std::to_string(i), &selector)
                    .AddComponent<engine::Image>()
                    .SetColor(base::Color::Black());
            }
            std::vector<engine::SkyMaterial> skies;
            skies.reserve(skyCount);
            for (int i = 0; i < skyCount; ++i) {
                skies.push_back({"sky" + std::to_string(i), {}});
            }
            click = &selector.AddComponent<Click>(ClickDef{skies});
        });
        platform.Start("Study map");
        platform.RunFrame();
    }

    engine::Scene& Scene() { return *platform.GetEngine().Scenes().ActiveScene(); }
    base::Color Thumbnail(int i) {
        return Scene().Find("Sky" + std::to_string(i))->GetComponent<engine::Image>()->GetColor();
    }

    int skyCount = 10;
    platform::HeadlessPlatform platform;
    Click* click = nullptr;
};

TEST_F(ClickTest, EachThumbnailSetsItsSky) {
    // The first, a middle and the last valid index.
    for (const int i : {0, 4, 9}) {
        click->SetSky(i);
        EXPECT_EQ(Scene().Sky().name, "sky" + std::to_string(i));
    }
}

TEST_F(ClickTest, ThumbnailsLightUpAndDim) {
    click->LightUp(3);
    EXPECT_EQ(Thumbnail(3), base::Color::White());
    click->LightOff(3);
    // Dimming gives half-transparent white and does not return to the black the thumbnail had
    // before.
    EXPECT_EQ(Thumbnail(3), (base::Color{1.0f, 1.0f, 1.0f, 0.5f}));
    EXPECT_EQ(Thumbnail(2), base::Color::Black());
}

TEST_F(ClickTest, IndexesOutsideTheTenDoNothing) {
    click->SetSky(2);
    // -1 and 10 lie just outside the valid range 0 to 9.
    for (const int i : {-1, 10, 1000}) {
        click->SetSky(i);
        click->LightUp(i);
        click->LightOff(i);
    }
    // The sky chosen before the loop is still set, so a bad index neither clears nor replaces it.
    EXPECT_EQ(Scene().Sky().name, "sky2");
    for (int i = 0; i < Click::thumbnailCount; ++i) {
        EXPECT_EQ(Thumbnail(i), base::Color::Black()) << "thumbnail " << i;
    }
}

class ClickShortOfSkiesTest : public ClickTest {
protected:
    void SetUp() override {
        // The count has to be set before the base SetUp, which builds the list of skies from it.
        skyCount = 3;
        ClickTest::SetUp();
    }
};

TEST_F(ClickShortOfSkiesTest, AThumbnailWithoutASkyKeepsTheSkyAndSaysSo) {
    click->SetSky(1);
    // Index 5 is a valid thumbnail, but the skies end at index 2, so the earlier sky stays and a
    // line is logged.
    click->SetSky(5);
    EXPECT_EQ(Scene().Sky().name, "sky1");
    EXPECT_TRUE(platform.LogLines().Contains("no sky for thumbnail 5"));
}

}  // namespace
}  // namespace kite::game
