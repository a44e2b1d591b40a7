/*
 * Plays clips through a real SDL_mixer output attached to a headless engine, and checks what the
 * output converts, which channel each source holds and what gets logged. A test first calls Open
 * with a driver name, which attaches the output to the engine if a device was opened. It then
 * makes sources in a scene and plays them, and reads the results back from the output and from the
 * captured log lines. Open has to come before the first Play, or the sound would not reach the
 * output under test.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "platform/headless/headless_platform.h"

namespace kite::platform {
namespace {

// Every sample has the same value, so a converted clip can be checked at any point against one
// level. The sample count is seconds times rate: 1.0 at 22050 gives 22050 samples, and 0.0 gives a
// clip with none.
engine::AudioClipRef Clip(const char* name, int sampleRate, double seconds, int16_t value = 1000) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->samples.assign(static_cast<size_t>(seconds * sampleRate), value);
    return clip;
}

// SDL's dummy driver: a real device as far as SDL_mixer can tell, mixing in time, heard by nobody.
class SdlAudioOutputTest : public ::testing::Test {
protected:
    // Runs once after the last test of the suite, so SDL itself stays up between tests while each
    // test opens its own output.
    static void TearDownTestSuite() { SDL_Quit(); }

    void Open(const char* driver, const SdlAudioDef& def = {}) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        output = SdlAudioOutput::Open(log, def);
        ::unsetenv("SDL_AUDIODRIVER");
        // Without a device the output is null and the engine keeps the one it had.
        if (output != nullptr) {
            headless.GetEngine().SetAudioOutput(output.get());
        }
    }

    // Sources on objects of a scene of a headless engine; they are removed before the output closes.
    engine::AudioSource& Source(const char* name, engine::AudioClipRef clip, bool loop = false) {
        // The first call starts an empty scene; later calls add their objects to that same scene.
        if (headless.GetEngine().Scenes().ActiveScene() == nullptr) {
            headless.GetEngine().Scenes().Register("s", [](engine::Scene&) {});
            headless.Start("s");
        }
        return headless.GetEngine().Scenes().ActiveScene()->CreateObject(name).AddComponent<engine::AudioSource>(
            engine::AudioSourceDef{std::move(clip), loop, 1.0f});
    }

    // Members are destroyed in reverse order: the engine with its sources goes first, then the
    // output, and the log they write to last. Keep this order when adding members.
    base::Log log;
    base::LogCapture lines{log};
    std::unique_ptr<SdlAudioOutput> output;
    HeadlessPlatform headless;
};

TEST_F(SdlAudioOutputTest, WithoutADeviceTheGameRunsSilentAndSaysWhyOnce) {
    Open("kite-no-such-driver");
    EXPECT_EQ(output, nullptr);
    ASSERT_EQ(lines.Lines().size(), 1u);
    // rfind from position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(lines.Lines()[0].rfind("Sound off: ", 0), 0u) << lines.Lines()[0];
}

TEST_F(SdlAudioOutputTest, ConvertsEachClipOnceToTheDevicesFormat) {
    Open("dummy");
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(lines.Contains("Sound on the dummy audio driver"));
    // The byte arithmetic below counts on two channels.
    ASSERT_EQ(output->DeviceChannels(), 2);
    const engine::AudioClipRef clip = Clip("half rate", 22050, 1.0);
    engine::AudioSource& source = Source("Beeper", clip);
    source.Play();
    source.Play();
    Source("Other", clip).Play();
    // Three plays from two sources share one clip object, and so one conversion.
    EXPECT_EQ(output->ConvertedClips(), 1u);

    const std::vector<uint8_t>* bytes = output->ConvertedBytes(*clip);
    ASSERT_NE(bytes, nullptr);
    // One second of stereo 16-bit samples at the device's rate, to the end: a steady level comes out at the same
    // level in both channels, in the middle and just before the end alike.
    ASSERT_EQ(bytes->size(), static_cast<size_t>(output->DeviceFrequency()) * 4u);
    for (const double at : {0.5, 0.99}) {
        // Four bytes make a frame, two channels of two bytes. The cast drops the fraction before
        // the multiplication, so the offset always falls on the left sample of a frame: at 44100
        // Hz, 0.5 gives frame 22050, byte 88200.
        const size_t frame = static_cast<size_t>(at * output->DeviceFrequency()) * 4u;
        int16_t left = 0;
        int16_t right = 0;
        std::memcpy(&left, bytes->data() + frame, 2);
        std::memcpy(&right, bytes->data() + frame + 2, 2);
        EXPECT_NEAR(left, 1000, 20) << "at " << at;
        EXPECT_NEAR(right, 1000, 20) << "at " << at;
    }
}

TEST_F(SdlAudioOutputTest, EachSourcePlaysOnAChannelUntilStopped) {
    Open("dummy");
    ASSERT_NE(output, nullptr);
    // Ten seconds is far longer than the test takes, so the clip cannot end by itself and give up
    // its channel before the checks.
    engine::AudioSource& beeper = Source("Beeper", Clip("long", 44100, 10.0));
    engine::AudioSource& radio = Source("Radio", Clip("tune", 44100, 2.0), true);
    // -1 stands for a source that holds no channel.
    EXPECT_EQ(output->ChannelOf(beeper), -1);
    beeper.Play();
    radio.Play();
    const int beeperChannel = output->ChannelOf(beeper);
    EXPECT_GE(beeperChannel, 0);
    EXPECT_GE(output->ChannelOf(radio), 0);
    EXPECT_NE(output->ChannelOf(radio), beeperChannel);
    // Playing again starts over on a fresh channel while the old one fades out.
    beeper.Play();
    EXPECT_GE(output->ChannelOf(beeper), 0);
    EXPECT_NE(output->ChannelOf(beeper), beeperChannel);
    beeper.Stop();
    radio.Stop();
    // The channel is given up as soon as Stop returns, with no wait for a fade to finish.
    EXPECT_EQ(output->ChannelOf(beeper), -1);
    EXPECT_EQ(output->ChannelOf(radio), -1);
}

TEST_F(SdlAudioOutputTest, TakesMoreChannelsWhenBusyUpToItsLimitThenDropsClipsLoggedOnce) {
    SdlAudioDef def;
    // Six sources play at once against these limits: a and b fit the first two channels, c and d
    // need the growth to four, and e and f get none.
    def.channels = 2;
    def.maxChannels = 4;
    Open("dummy", def);
    ASSERT_NE(output, nullptr);
    const engine::AudioClipRef clip = Clip("long", 44100, 10.0);
    std::vector<engine::AudioSource*> sources;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        sources.push_back(&Source(name, clip));
        sources.back()->Play();
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_GE(output->ChannelOf(*sources[i]), 0) << i;
    }
    EXPECT_EQ(output->ChannelOf(*sources[4]), -1);
    EXPECT_EQ(output->ChannelOf(*sources[5]), -1);
    int busy = 0;
    for (const std::string& line : lines.Lines()) {
        busy += line.find("mixer channels busy") != std::string::npos ? 1 : 0;
    }
    // Two clips were dropped, but only one line may say so.
    EXPECT_EQ(busy, 1);
}

TEST_F(SdlAudioOutputTest, AClipThatCannotBePlayedIsReportedOnce) {
    Open("dummy");
    ASSERT_NE(output, nullptr);
    // Zero seconds gives a clip without samples, which is refused on both plays but logged for the
    // first alone.
    engine::AudioSource& empty = Source("Empty", Clip("empty", 44100, 0.0));
    empty.Play();
    empty.Play();
    EXPECT_EQ(output->ChannelOf(empty), -1);
    int reports = 0;
    for (const std::string& line : lines.Lines()) {
        reports += line.find("clip \"empty\" cannot be played") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace kite::platform
