// The desktop's sound: audio sources heard through SDL_mixer on the default audio device. Each clip is turned into
// the device's format once, on its first play, and kept; each play takes a free mixer channel.
//
// With no audio device the game runs silent: Open says why in one log line and gives nothing to play through. The
// mixer is one per process, so one output may be open at a time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/log.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

struct Mix_Chunk;

namespace kite::platform {

struct SdlAudioDef {
    // What the device is asked for; it may choose otherwise, and clips are converted to what it chose.
    int frequency = 44100;
    // Samples per channel in one device buffer: about 23 ms at 44.1 kHz, short enough that a punch is heard as it
    // happens.
    int bufferSamples = 1024;
    // Clips that can sound at once; more are taken when every one is busy, up to maxChannels.
    int channels = 16;
    int maxChannels = 64;
    // A stopped clip fades out over this long rather than breaking off with a click.
    int stopFadeMilliseconds = 12;
};

class SdlAudioOutput final : public engine::AudioOutput {
public:
    // Opens the default audio device; nullptr, after one log line with the reason, when there is none.
    static std::unique_ptr<SdlAudioOutput> Open(base::Log& log, const SdlAudioDef& def = {});
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(const engine::AudioSource& source) override;
    void Stop(const engine::AudioSource& source) override;

    // What the device plays: samples per second and channels (2 for stereo).
    int DeviceFrequency() const { return deviceFrequency_; }
    int DeviceChannels() const { return deviceChannels_; }
    // Clips converted so far.
    size_t ConvertedClips() const { return chunks_.size(); }
    // The mixer channel the source plays on, or -1 when it plays on none: never played, stopped, or its clip over.
    int ChannelOf(const engine::AudioSource& source) const;
    // The clip in the device's format, as the mixer plays it: interleaved samples of the device's format.
    const std::vector<uint8_t>* ConvertedBytes(const engine::AudioClip& clip) const;

private:
    struct Converted {
        // Held so that the clip, whose address is the key, stays the same clip.
        engine::AudioClipRef clip;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioOutput(base::Log& log, const SdlAudioDef& def);
    // The clip's chunk, converting it on first use; nullptr (logged once per clip) when it cannot be played.
    Mix_Chunk* ChunkFor(const engine::AudioClipRef& clip);
    int FreeChannel();
    void Release(const engine::AudioSource& source);

    base::Log* log_ = nullptr;
    SdlAudioDef def_;
    int deviceFrequency_ = 0;
    uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    int channelCount_ = 0;
    std::map<const engine::AudioClip*, Converted> chunks_;
    // Which source each mixer channel was last given to, and the other way round. Sources are only compared, never
    // followed: a source that goes stops itself first.
    std::vector<const engine::AudioSource*> owners_;
    std::map<const engine::AudioSource*, int> channels_;
    bool busyLogged_ = false;
};

}  // namespace kite::platform
