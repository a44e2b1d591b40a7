/*
 * Tests an audio output that writes down plays and stops instead of making sound. The fixture's
 * scene holds two sources, one with a short clip and one with a loop, and the tests drive them
 * directly between frames. Each event carries the object, clip, frame and time, while Sounding
 * works out from the passing time what would still be heard. The event list and the sounding clips
 * are separate: clearing the first leaves the second alone.
 */
#include "platform/headless/recording_audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::platform {
namespace {

engine::AudioClipRef Clip(const char* name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    // At 1000 samples a second the length is easy to read off: 0.5 s gives 500 samples, all
    // silent.
    clip->sampleRate = 1000;
    clip->samples.resize(static_cast<size_t>(seconds * 1000.0));
    return clip;
}

// A scene with a beeping object and a looping one; "other" is an empty scene to leave for.
class RecordingAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.GetEngine().SetAudioOutput(&audio);
        platform.GetEngine().Scenes().Register("s", [this](engine::Scene& scene) {
            // Both pointers lead into scene "s" and must not be used once a test has left it.
            beeper = &scene.CreateObject("Beeper").AddComponent<engine::AudioSource>(
                engine::AudioSourceDef{Clip("beep", 0.5), false, 1.0f});
            music = &scene.CreateObject("Radio").AddComponent<engine::AudioSource>(
                engine::AudioSourceDef{Clip("tune", 2.0), true, 0.6f});
        });
        platform.GetEngine().Scenes().Register("other", [](engine::Scene&) {});
        ASSERT_TRUE(platform.Start("s"));
        // Puts the start of each test at frame 5, which is 0.1 s at 0.02 s a frame.
        platform.RunFrames(5);
    }

    // Declared before the platform: the scene's sources stop on it as the platform goes.
    RecordingAudioOutput audio;
    HeadlessPlatform platform{HeadlessDef{0.02f, {}, false}};
    engine::AudioSource* beeper = nullptr;
    engine::AudioSource* music = nullptr;
};

TEST_F(RecordingAudioOutputTest, WritesDownEachPlayAndStopWithItsObjectClipFrameAndTime) {
    // The event must carry the volume set on the source, not the 1.0 it was created with.
    beeper->SetVolume(0.25f);
    beeper->Play();
    platform.RunFrames(3);
    beeper->Stop();
    music->Play();

    const std::vector<AudioEvent>& events = audio.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].action, AudioAction::Play);
    EXPECT_EQ(events[0].object, "Beeper");
    EXPECT_EQ(events[0].clip, "beep");
    EXPECT_EQ(events[0].frame, 5);
    // Frame 5 times 0.02 s is 0.1 s; the stop comes three frames later, at frame 8 and 0.16 s.
    EXPECT_DOUBLE_EQ(events[0].time, 0.1);
    EXPECT_FALSE(events[0].loop);
    EXPECT_FLOAT_EQ(events[0].volume, 0.25f);
    EXPECT_EQ(events[1].action, AudioAction::Stop);
    EXPECT_EQ(events[1].object, "Beeper");
    EXPECT_EQ(events[1].frame, 8);
    EXPECT_DOUBLE_EQ(events[1].time, 0.16);
    EXPECT_EQ(events[2].object, "Radio");
    EXPECT_TRUE(events[2].loop);
    EXPECT_FLOAT_EQ(events[2].volume, 0.6f);
}

TEST_F(RecordingAudioOutputTest, AClipSoundsForItsLengthALoopUntilStopped) {
    beeper->Play();
    music->Play();
    EXPECT_EQ(audio.Sounding(), (std::vector<std::string>{"Beeper beep", "Radio tune"}));
    // 24 frames are 0.48 s, so the 0.5 s clip is still heard. The 25th frame reaches 0.5 s
    // exactly, and there it counts as over.
    platform.RunFrames(24);
    EXPECT_TRUE(audio.IsSounding("beep"));
    platform.RunFrame();
    EXPECT_FALSE(audio.IsSounding("beep")) << "0.5 s have passed";
    platform.RunSeconds(10.0f);
    EXPECT_EQ(audio.Sounding(), (std::vector<std::string>{"Radio tune"}));
    music->Stop();
    EXPECT_TRUE(audio.Sounding().empty());
}

TEST_F(RecordingAudioOutputTest, PlayingAgainStartsTheClipOver) {
    beeper->Play();
    platform.RunFrames(20);
    // The second play starts at frame 20 of the first and lasts 25 frames, to frame 45. At frame
    // 40 the first play alone would have ended, so the single entry comes from the restart.
    beeper->Play();
    platform.RunFrames(20);
    EXPECT_EQ(audio.Sounding(), (std::vector<std::string>{"Beeper beep"}));
    EXPECT_EQ(audio.Plays("beep"), 2);
}

TEST_F(RecordingAudioOutputTest, CountsPlaysByClipAndByObject) {
    beeper->Play();
    beeper->Play();
    music->Play();
    // Plays already written down keep the clip they were made with: beep stays at 2, and tune gets
    // one play from each object.
    beeper->SetClip(Clip("tune", 1.0));
    beeper->Play();
    EXPECT_EQ(audio.Plays("beep"), 2);
    EXPECT_EQ(audio.Plays("tune"), 2);
    // With two arguments the object comes first, then the clip.
    EXPECT_EQ(audio.Plays("Beeper", "tune"), 1);
    EXPECT_EQ(audio.Plays("Radio", "beep"), 0);
    EXPECT_EQ(audio.Plays("nothing"), 0);
    ASSERT_EQ(audio.PlaysOf("tune").size(), 2u);
    EXPECT_EQ(audio.PlaysOf("tune")[1].object, "Beeper");
}

TEST_F(RecordingAudioOutputTest, LeavingTheSceneStopsWhatItsSourcesPlay) {
    music->Play();
    beeper->Play();
    // Twice the length of the beep, so only the loop is still heard.
    platform.RunSeconds(1.0f);
    // Empties the event list, so the events read below come from leaving the scene alone.
    audio.Clear();
    EXPECT_EQ(audio.Sounding(), (std::vector<std::string>{"Radio tune"})) << "clearing keeps what is heard";
    platform.GetEngine().Scenes().LoadScene("other");
    // The change of scene needs a frame to take place, and the sources stop as their scene goes.
    platform.RunFrame();
    EXPECT_TRUE(audio.Sounding().empty());
    std::vector<std::string> stopped;
    for (const AudioEvent& event : audio.Events()) {
        EXPECT_EQ(event.action, AudioAction::Stop);
        stopped.push_back(event.object);
    }
    // The beep was over, but its source had been started: it is stopped too, which is harmless.
    std::sort(stopped.begin(), stopped.end());
    EXPECT_EQ(stopped, (std::vector<std::string>{"Beeper", "Radio"}));
}

}  // namespace
}  // namespace kite::platform
