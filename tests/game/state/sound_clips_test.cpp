/*
 * Checks that the game's synthesised sounds are complete and correctly labelled. Synthesise fills
 * one clip for each role and a set of footstep variants for each ground, and MusicSource wraps the
 * menu music as a looping source. ToClip, which turns raw samples into an engine clip, is tested
 * by itself with a tiny sound.
 */
#include "game/state/sound_clips.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/sound/footstep_sounds.h"
#include "content/sound/pcm_sound.h"

namespace kite::game {
namespace {

TEST(SoundClips, EveryRoleHasItsSynthesisedClipAndEveryGroundItsVariants) {
    const SoundClips clips = SoundClips::Synthesise();
    struct Role {
        // Refers to the clip inside clips, which outlives this table.
        const engine::AudioClipRef& clip;
        const char* name;
    };
    const Role roles[] = {{clips.countdown, "countdown"},
                          {clips.startSignal, "start_signal"},
                          {clips.punch, "punch"},
                          {clips.finish, "finish"},
                          {clips.menuMusic, "menu_music"}};
    for (const Role& role : roles) {
        ASSERT_NE(role.clip, nullptr) << role.name;
        EXPECT_EQ(role.clip->name, role.name);
        EXPECT_EQ(role.clip->sampleRate, content::soundSampleRate);
        EXPECT_GT(role.clip->Duration(), 0.1) << role.name;
    }
    std::set<std::string> names;
    for (int g = 0; g < content::groundSoundCount; ++g) {
        const auto ground = static_cast<GroundSound>(g);
        const auto& variants = clips.footsteps.For(ground);
        // Stops the test on a wrong count, as the size check after the loop relies on every ground
        // having all its variants.
        ASSERT_EQ(variants.size(), static_cast<size_t>(content::footstepVariants));
        for (size_t v = 0; v < variants.size(); ++v) {
            EXPECT_EQ(variants[v]->name, content::FootstepName(ground, static_cast<int>(v)));
            names.insert(variants[v]->name);
        }
    }
    // The set drops repeats, so the full count is reached only if no two grounds or variants share
    // a name.
    EXPECT_EQ(names.size(), static_cast<size_t>(content::groundSoundCount * content::footstepVariants));
    // The value one past the last ground is answered with an empty list rather than with another
    // ground's steps.
    EXPECT_TRUE(clips.footsteps.For(static_cast<GroundSound>(content::groundSoundCount)).empty());

    // The sound button's source keeps the music going, below the signals.
    const engine::AudioSourceDef music = clips.MusicSource();
    EXPECT_EQ(music.clip, clips.menuMusic);
    EXPECT_TRUE(music.loop);
    EXPECT_LT(music.volume, 1.0f);
    EXPECT_GT(music.volume, 0.0f);
}

TEST(SoundClips, AClipKeepsTheSoundsNameRateAndSamples) {
    content::PcmSound sound;
    sound.name = "beep";
    sound.sampleRate = 22050;
    sound.samples = {1, -2, 3};
    const engine::AudioClipRef clip = ToClip(sound);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->samples, sound.samples);
    // Duration is the number of samples divided by the rate: 3 / 22050 is about 0.000136 seconds.
    EXPECT_DOUBLE_EQ(clip->Duration(), 3.0 / 22050.0);
}

}  // namespace
}  // namespace kite::game
