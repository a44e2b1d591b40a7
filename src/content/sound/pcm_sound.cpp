/*
 * Turns a finished sound into a WAV file. WriteWav first builds the whole file in memory, a
 * 44-byte header and then the samples, with the Put helpers appending each field in order, and
 * only then opens the file and writes it in one call.
 */
#include "content/sound/pcm_sound.h"

#include <cstdio>
#include <memory>

namespace kite::content {

namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xffu));
    out.push_back(static_cast<uint8_t>((value >> 8u) & 0xffu));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xffffu);
    PutU16(out, value >> 16u);
}

// The array's fifth char is the terminating zero, which stays out of the file.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

double PcmSound::Seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / static_cast<double>(sampleRate) : 0.0;
}

bool WriteWav(const PcmSound& sound, const std::string& file) {
    constexpr uint32_t bytesPerSample = 2;
    const auto dataBytes = static_cast<uint32_t>(sound.samples.size() * bytesPerSample);
    const auto rate = static_cast<uint32_t>(sound.sampleRate > 0 ? sound.sampleRate : soundSampleRate);

    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field: the 44 header bytes less the 8 of the tag and the size
    // itself.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    // PCM, one channel.
    PutU16(bytes, 1);
    PutU16(bytes, 1);
    PutU32(bytes, rate);
    PutU32(bytes, rate * bytesPerSample);
    PutU16(bytes, bytesPerSample);
    PutU16(bytes, 16);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (const int16_t sample : sound.samples) {
        // The cast keeps the bits of negative samples: -2 becomes 0xfffe, written fe ff.
        PutU16(bytes, static_cast<uint16_t>(sample));
    }

    const std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (out == nullptr) {
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) {
        return false;
    }
    // Flushing here brings a late write error into the result, since FileCloser drops what fclose
    // returns.
    return std::fflush(out.get()) == 0;
}

}  // namespace kite::content
