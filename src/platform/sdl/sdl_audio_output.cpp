/*
 * Opens the mixer once, then plays each source's clip from a cache of buffers already in the
 * device's format. Play gives up the channel the source held, gets the clip's chunk, finds a
 * channel, sets its level and starts it, and only then records the pair in two tables, channel to
 * source and source to channel. Nothing updates these tables when a clip ends, so an entry can be
 * out of date, and readers check it against the other table and the mixer. Converted clips stay
 * until the destructor, which silences the mixer before freeing them.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"

namespace kite::platform {

namespace {

// Silent samples put after a clip for the resampler to hold back instead of the clip's end.
constexpr size_t resamplerPadding = 4096;

// Puts fixed words in place of a null or empty error, so the log's parentheses are not left blank.
std::string MixerError() {
    const char* error = Mix_GetError();
    return error != nullptr && *error != '\0' ? error : "no reason given";
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(base::Log& log, const SdlAudioDef& def) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(std::string("Sound off: no audio driver (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (Mix_OpenAudio(def.frequency, AUDIO_S16SYS, 2, def.bufferSamples) != 0) {
        log.Write("Sound off: no audio device (" + MixerError() + ")");
        // The subsystem is up but no object owns it yet, so it is shut down by hand here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // From here the object owns both the device and the subsystem, so the failure return below
    // leaves the closing to its destructor.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(log, def));
    if (Mix_QuerySpec(&output->deviceFrequency_, &output->deviceFormat_, &output->deviceChannels_) == 0) {
        log.Write("Sound off: the audio device gave no format (" + MixerError() + ")");
        return nullptr;
    }
    output->channelCount_ = Mix_AllocateChannels(std::max(def.channels, 1));
    // One slot for each channel the mixer really gave, since channel numbers index this vector
    // directly.
    output->owners_.assign(static_cast<size_t>(output->channelCount_), nullptr);
    const char* driver = SDL_GetCurrentAudioDriver();
    log.Write("Sound on the " + std::string(driver != nullptr ? driver : "unknown") + " audio driver, " +
              std::to_string(output->deviceFrequency_) + " Hz, " + std::to_string(output->deviceChannels_) +
              " channels");
    return output;
}

SdlAudioOutput::SdlAudioOutput(base::Log& log, const SdlAudioDef& def) : log_(&log), def_(def) {}

SdlAudioOutput::~SdlAudioOutput() {
    // The order matters: once the channels are halted and the device is closed, nothing reads the
    // chunks, and their memory can go. A clip that could not be played has a null chunk, which
    // Mix_FreeChunk accepts.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    for (auto& [clip, converted] : chunks_) {
        Mix_FreeChunk(converted.chunk);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const engine::AudioClipRef& clip) {
    if (const auto found = chunks_.find(clip.get()); found != chunks_.end()) {
        return found->second.chunk;
    }
    Converted converted;
    converted.clip = clip;
    // The rate must be positive because the frame count below divides by it.
    if (clip->sampleRate > 0 && !clip->samples.empty()) {
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, clip->sampleRate, deviceFormat_,
                                                     static_cast<Uint8>(deviceChannels_), deviceFrequency_);
        if (stream != nullptr) {
            // The resampler keeps back the end of what it is given, even when flushed; the clip goes in with some
            // silence after it, and what comes out is cut back to the clip's own length.
            std::vector<int16_t> padded = clip->samples;
            padded.resize(padded.size() + resamplerPadding, 0);
            const auto bytes = static_cast<int>(padded.size() * sizeof(int16_t));
            if (SDL_AudioStreamPut(stream, padded.data(), bytes) == 0 && SDL_AudioStreamFlush(stream) == 0) {
                std::vector<uint8_t> piece(4096);
                int got = 0;
                // Get returns 0 when the stream is drained and a negative number on error; either
                // ends the loop with what has been gathered.
                while ((got = SDL_AudioStreamGet(stream, piece.data(), static_cast<int>(piece.size()))) > 0) {
                    converted.bytes.insert(converted.bytes.end(), piece.begin(), piece.begin() + got);
                }
            }
            SDL_FreeAudioStream(stream);
            const auto frames = static_cast<size_t>(
                std::llround(static_cast<double>(clip->samples.size()) * deviceFrequency_ / clip->sampleRate));
            const size_t frameBytes = static_cast<size_t>(deviceChannels_) * SDL_AUDIO_BITSIZE(deviceFormat_) / 8;
            // One second of 22050 Hz sound on a 44100 Hz, 16-bit stereo device gives 44100 frames
            // of 4 bytes, so 176400 bytes are kept. The minimum stops a short or failed conversion
            // from being filled up with zeros.
            converted.bytes.resize(std::min(converted.bytes.size(), frames * frameBytes));
        }
        if (!converted.bytes.empty()) {
            // The chunk points into the vector's own memory and makes no copy, so the bytes must
            // not be resized after this.
            converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
        }
    }
    // A clip that cannot be played is remembered as such, so it is reported once, not at every play.
    if (converted.chunk == nullptr) {
        log_->Write("Sound: clip \"" + clip->name + "\" cannot be played (" +
                    (clip->samples.empty() ? std::string("no samples") : SDL_GetError()) + ")");
    }
    Mix_Chunk* chunk = converted.chunk;
    // Moving the vector hands over its buffer without relocating it, so the chunk's pointer into
    // it stays good inside the map.
    chunks_.emplace(clip.get(), std::move(converted));
    return chunk;
}

// Asks the mixer for an idle channel and grows the pool only when there is none. With 16 channels
// and a limit of 64, the first overflow doubles the pool to 32 and returns 16, the first new
// index; at 64 busy channels the result is -1.
int SdlAudioOutput::FreeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel == -1 && channelCount_ < def_.maxChannels) {
        const int before = channelCount_;
        channelCount_ = Mix_AllocateChannels(std::min(channelCount_ * 2, def_.maxChannels));
        owners_.resize(static_cast<size_t>(channelCount_), nullptr);
        channel = channelCount_ > before ? before : -1;
    }
    return channel;
}

void SdlAudioOutput::Release(const engine::AudioSource& source) {
    const auto found = channels_.find(&source);
    if (found == channels_.end()) {
        return;
    }
    const int channel = found->second;
    channels_.erase(found);
    // The channel may have finished and gone to another source since.
    if (owners_[static_cast<size_t>(channel)] == &source) {
        owners_[static_cast<size_t>(channel)] = nullptr;
        if (Mix_Playing(channel) != 0) {
            // A fading channel still counts as playing, so a source that restarts at once gets
            // another channel and its old sound dies away underneath.
            Mix_FadeOutChannel(channel, def_.stopFadeMilliseconds);
        }
    }
}

void SdlAudioOutput::Play(const engine::AudioSource& source) {
    // A source plays one clip at a time: playing again starts it over.
    Release(source);
    const engine::AudioClipRef& clip = source.Clip();
    if (clip == nullptr) {
        return;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (chunk == nullptr) {
        return;
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        if (!busyLogged_) {
            busyLogged_ = true;
            log_->Write("Sound: all " + std::to_string(channelCount_) + " mixer channels busy; clips are dropped");
        }
        return;
    }
    // The level is set before the clip starts, so not one buffer is heard at the channel's previous level.
    const float volume = std::clamp(source.Volume(), 0.0f, 1.0f);
    // A volume of 0.5 becomes 64 of the mixer's 128 steps.
    Mix_Volume(channel, static_cast<int>(std::lround(volume * static_cast<float>(MIX_MAX_VOLUME))));
    // The last argument counts repeats after the first pass: -1 loops without end, 0 plays once.
    // On failure neither table is written, so the source is left with no channel.
    if (Mix_PlayChannel(channel, chunk, source.Loop() ? -1 : 0) < 0) {
        log_->Write("Sound: clip \"" + clip->name + "\" did not start (" + MixerError() + ")");
        return;
    }
    owners_[static_cast<size_t>(channel)] = &source;
    channels_[&source] = channel;
}

void SdlAudioOutput::Stop(const engine::AudioSource& source) {
    Release(source);
}

int SdlAudioOutput::ChannelOf(const engine::AudioSource& source) const {
    const auto found = channels_.find(&source);
    // The entry outlives its clip until the next Play or Stop, so the channel must still belong to
    // this source and still be sounding.
    if (found == channels_.end() || owners_[static_cast<size_t>(found->second)] != &source ||
        Mix_Playing(found->second) == 0) {
        return -1;
    }
    return found->second;
}

const std::vector<uint8_t>* SdlAudioOutput::ConvertedBytes(const engine::AudioClip& clip) const {
    const auto found = chunks_.find(&clip);
    // The pointer stays good for the life of the output, since map entries do not move and none is
    // erased.
    return found != chunks_.end() && found->second.chunk != nullptr ? &found->second.bytes : nullptr;
}

}  // namespace kite::platform
