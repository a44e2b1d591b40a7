/*
 * Tests how the consent component decides whether the player is in the EEA, and when it delivers
 * that answer. The tests build a component on a headless engine from a region setting, a locale
 * and a delay, ask with a callback and run frames to let time pass. The last one checks how those
 * settings are read from environment variables.
 */
#include "platform/common/consent_component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::platform {
namespace {

using engine::EeaRegion;

class ConsentComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.GetEngine().Scenes().Register("Start", [](engine::Scene&) {});
        platform.GetEngine().Scenes().Register("menu", [](engine::Scene&) {});
        ASSERT_TRUE(platform.Start("Start"));
    }

    // An empty optional means the setting is absent and the locale decides; an empty string is a
    // setting that is present but unreadable. Tests hold the result in a local, so it goes before
    // the fixture's platform.
    std::unique_ptr<ConsentComponent> Make(std::optional<std::string> region, std::string locale, float delay) {
        ConsentComponentDef def;
        def.region = std::move(region);
        def.locale = std::move(locale);
        def.answerDelaySeconds = delay;
        return std::make_unique<ConsentComponent>(platform.GetEngine(), def);
    }

    HeadlessPlatform platform;
};

TEST_F(ConsentComponentTest, RegionFromTheSettingElseTheLocale) {
    struct Case {
        std::optional<std::string> region;
        const char* locale;
        EeaRegion answer;
    };
    // Norway's nb_NO is in the EEA though not in the EU, while "C.UTF-8" names no country. A
    // setting that is present but is no two-letter code, such as "EEA" or "", gives Undetermined
    // and does not fall back to de_DE. Lower case is accepted, as "fr" shows.
    const Case cases[] = {
        {std::nullopt, "de_DE.UTF-8", EeaRegion::InEea},
        {std::nullopt, "nb_NO", EeaRegion::InEea},
        {std::nullopt, "en_GB.UTF-8", EeaRegion::NotInEea},
        {std::nullopt, "en_US", EeaRegion::NotInEea},
        {std::nullopt, "C.UTF-8", EeaRegion::Undetermined},
        {std::nullopt, "", EeaRegion::Undetermined},
        {std::nullopt, "%%garbage%%", EeaRegion::Undetermined},
        // The setting wins over the locale either way.
        {"US", "fr_FR.UTF-8", EeaRegion::NotInEea},
        {"fr", "en_US", EeaRegion::InEea},
        {"EEA", "de_DE", EeaRegion::Undetermined},
        {"", "de_DE", EeaRegion::Undetermined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region.value_or("(unset)")) + " / " + c.locale);
        std::optional<EeaRegion> answer;
        auto component = Make(c.region, c.locale, 0.0f);
        // With no delay the callback runs inside this call, so no frame is needed before the
        // checks.
        component->CheckEeaRegion([&answer](EeaRegion region) { answer = region; });
        EXPECT_EQ(component->Region(), c.answer);
        EXPECT_EQ(answer, c.answer);
    }
}

TEST_F(ConsentComponentTest, AnswerComesFramesLaterAndOnlyOnce) {
    auto component = Make(std::nullopt, "it_IT.UTF-8", 0.25f);
    int answers = 0;
    std::optional<EeaRegion> answer;
    component->CheckEeaRegion([&](EeaRegion region) {
        ++answers;
        answer = region;
    });
    EXPECT_EQ(answers, 0);
    // The 0.25 s must not pass in 5 frames but must within 25, which holds for a frame step from
    // 0.01 s to just under 0.05 s.
    platform.RunFrames(5);
    EXPECT_EQ(answers, 0);
    platform.RunFrames(20);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, EeaRegion::InEea);
    platform.RunFrames(100);
    EXPECT_EQ(answers, 1);
}

TEST_F(ConsentComponentTest, AnswerPendingWhenTheComponentGoesIsDropped) {
    auto component = Make("DE", "", 0.5f);
    int answers = 0;
    component->CheckEeaRegion([&answers](EeaRegion) { ++answers; });
    // Destroyed while the 0.5 s wait is still running; the frames that follow would otherwise
    // deliver the answer.
    component.reset();
    platform.RunFrames(60);
    EXPECT_EQ(answers, 0);
}

TEST_F(ConsentComponentTest, BadDelayAndUnreadableSettingsAreLogged) {
    // Both settings are judged on construction, before anything is asked: "D3" has a digit, and a
    // NaN delay counts as none.
    auto component = Make("D3", "de_DE", std::nanf(""));
    EXPECT_TRUE(platform.LogLines().Contains("KITE_REGION is not a two-letter country code"));
    EXPECT_TRUE(platform.LogLines().Contains("answering at once"));
    std::optional<EeaRegion> answer;
    component->CheckEeaRegion([&answer](EeaRegion region) { answer = region; });
    EXPECT_EQ(answer, EeaRegion::Undetermined);
    auto noCountry = Make(std::nullopt, "POSIX", 0.0f);
    EXPECT_TRUE(platform.LogLines().Contains("the system locale names no country"));
}

TEST_F(ConsentComponentTest, SettingsFromTheEnvironment) {
    // Saved and put back, so that the rest of the run sees its own environment.
    const auto save = [](const char* name) {
        // Copied into a string, because later setenv calls may invalidate the pointer getenv
        // returns.
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value.has_value()) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    const std::vector<const char*> names = {"KITE_REGION", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    saved.reserve(names.size());
    for (const char* name : names) {
        saved.push_back(save(name));
    }

    // The empty LC_MESSAGES is passed over, so the locale comes from LANG.
    unsetenv("KITE_REGION");
    unsetenv("LC_ALL");
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", "pl_PL.UTF-8", 1);
    ConsentComponentDef def = ConsentComponentDef::FromEnvironment();
    EXPECT_EQ(def.region, std::nullopt);
    EXPECT_EQ(def.locale, "pl_PL.UTF-8");

    // LC_ALL wins although LANG still names Poland.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("KITE_REGION", "SE", 1);
    def = ConsentComponentDef::FromEnvironment();
    EXPECT_EQ(def.region, "SE");
    EXPECT_EQ(def.locale, "en_US.UTF-8");

    for (size_t i = 0; i < names.size(); ++i) {
        restore(names[i], saved[i]);
    }
}

}  // namespace
}  // namespace kite::platform
