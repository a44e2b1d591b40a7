/*
 * Checks how long an AudioSource counts as playing and which requests it passes to an AudioOutput.
 * Each test registers a scene whose setup callback stores pointers to the sources, so these may be
 * used only after Start has built the scene. Time then moves by whole frames on a headless
 * platform, which makes the end of a clip exact to the frame. The first test also compares the
 * requests recorded by the output it registered.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::engine {
namespace {

// Records what the device is asked to do.
class RecordingOutput final : public AudioOutput {
public:
    void Play(const AudioSource& source) override { calls.push_back("play " + source.Clip()->name); }
    void Stop(const AudioSource& source) override { calls.push_back("stop " + source.Clip()->name); }
    std::vector<std::string> calls;
};

// Clip length follows from sample count over sample rate: 0.5 s at 1000 samples a second gives 500
// samples.
AudioClipRef Clip(const char* name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.resize(static_cast<size_t>(seconds * 1000.0));
    return clip;
}

TEST(AudioSourceTest, PlaysForTheClipsLengthAndStops) {
    RecordingOutput output;
    platform::HeadlessPlatform platform;
    platform.GetEngine().SetAudioOutput(&output);
    AudioSource* source = nullptr;
    platform.GetEngine().Scenes().Register("s", [&](Scene& scene) {
        source = &scene.CreateObject("countdown").AddComponent<AudioSource>(AudioSourceDef{Clip("beep", 0.5), false});
    });
    ASSERT_TRUE(platform.Start("s"));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    // The 0.5 s clip still plays after 24 frames and is over after the 25th.
    platform.RunFrames(24);
    EXPECT_TRUE(source->IsPlaying());
    platform.RunFrame();
    EXPECT_FALSE(source->IsPlaying());
    // Playing again restarts it; stopping ends it at once.
    source->Play();
    source->Play();
    platform.RunFrames(10);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // The three plays are the first run, the second run and its restart. Neither running out nor
    // restarting sends a stop; only the explicit Stop does.
    EXPECT_EQ(output.calls, (std::vector<std::string>{"play beep", "play beep", "play beep", "stop beep"}));
}

TEST(AudioSourceTest, WithoutAClipNothingPlaysAndLoopsPlayUntilStopped) {
    platform::HeadlessPlatform platform;
    AudioSource* empty = nullptr;
    AudioSource* music = nullptr;
    platform.GetEngine().Scenes().Register("s", [&](Scene& scene) {
        empty = &scene.CreateObject("empty").AddComponent<AudioSource>();
        music = &scene.CreateObject("music").AddComponent<AudioSource>(AudioSourceDef{Clip("theme", 0.1), true});
    });
    ASSERT_TRUE(platform.Start("s"));
    empty->Play();
    music->Play();
    platform.RunFrames(100);
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

}  // namespace
}  // namespace kite::engine
