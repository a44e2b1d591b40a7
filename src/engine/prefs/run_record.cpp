/*
 * Packs a track into bytes and unpacks it again. EncodeTrack turns each sample into four whole
 * numbers with Quantise and writes their changes with PutSigned; DecodeTrack reads these with
 * GetSigned and adds them up. Both sides must agree on the units, the order time, x, y, z, and a
 * start from zero.
 */
#include "engine/prefs/run_record.h"

#include <cmath>
#include <cstdlib>

namespace kite::engine {

namespace {

// DecodeTrack turns down any other first byte, so a changed packing needs a new number here, and
// tracks stored under the old one then need their own reading.
constexpr char trackFormat = 1;
// The units each value is kept in: milliseconds and centimetres.
constexpr double timeUnits = 1000.0;
constexpr double positionUnits = 100.0;
// A quantity past this many units (some 2.5e7 km or s) is held there: a track never comes near it.
constexpr double largest = 1e15;

// Gives the nearest whole unit: 12.5 m at 100 units is 1250. NaN and infinity become 0, and the
// limit keeps the cast within int64_t.
int64_t Quantise(float value, double units) {
    const double scaled = std::round(static_cast<double>(value) * units);
    if (!std::isfinite(scaled)) {
        return 0;
    }
    return static_cast<int64_t>(std::fmax(-largest, std::fmin(largest, scaled)));
}

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02.
void PutVarint(std::string& bytes, uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
}

void PutSigned(std::string& bytes, int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    // Folds the sign into the lowest bit so that small changes either way stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    PutVarint(bytes, (bits << 1) ^ (value < 0 ? ~uint64_t{0} : uint64_t{0}));
}

bool GetVarint(const std::string& bytes, size_t& at, uint64_t& value) {
    value = 0;
    // Reads ten bytes at most, enough for 64 bits. Input that ends early, or a tenth byte that
    // still asks for more, gives false.
    for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
        const auto byte = static_cast<uint8_t>(bytes[at++]);
        value |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

bool GetSigned(const std::string& bytes, size_t& at, int64_t& value) {
    uint64_t raw = 0;
    if (!GetVarint(bytes, at, raw)) {
        return false;
    }
    // Undoes the folding: 3 gives 1 ^ -1, which is -2.
    value = static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
    return true;
}

}  // namespace

std::string EncodeTrack(const std::vector<TrackSample>& track) {
    std::string bytes(1, trackFormat);
    PutVarint(bytes, track.size());
    int64_t last[4] = {0, 0, 0, 0};
    for (const TrackSample& sample : track) {
        const int64_t now[4] = {Quantise(sample.time, timeUnits), Quantise(sample.position.x, positionUnits),
                                Quantise(sample.position.y, positionUnits), Quantise(sample.position.z, positionUnits)};
        for (int k = 0; k < 4; ++k) {
            // The change is taken between rounded values, so rounding errors do not add up along
            // the track. Times of 0.25 s and 0.5 s are written as 250 and 250.
            PutSigned(bytes, now[k] - last[k]);
            last[k] = now[k];
        }
    }
    return bytes;
}

bool DecodeTrack(const std::string& bytes, std::vector<TrackSample>& track) {
    track.clear();
    size_t at = 0;
    uint64_t count = 0;
    if (bytes.empty() || bytes[at++] != trackFormat || !GetVarint(bytes, at, count)) {
        return false;
    }
    // Every sample takes at least four bytes: a count beyond that is no track.
    if (count > (bytes.size() - at) / 4) {
        return false;
    }
    track.reserve(static_cast<size_t>(count));
    int64_t value[4] = {0, 0, 0, 0};
    for (uint64_t n = 0; n < count; ++n) {
        for (int64_t& v : value) {
            int64_t delta = 0;
            // Two values held at opposite limits differ by 2e15, the largest change EncodeTrack
            // can write; anything beyond that, or a sum past the limit, is not a track.
            if (!GetSigned(bytes, at, delta) || std::abs(delta) > static_cast<int64_t>(2 * largest) ||
                std::abs(v + delta) > static_cast<int64_t>(largest)) {
                track.clear();
                return false;
            }
            v += delta;
        }
        track.push_back({static_cast<float>(static_cast<double>(value[0]) / timeUnits),
                         {static_cast<float>(static_cast<double>(value[1]) / positionUnits),
                          static_cast<float>(static_cast<double>(value[2]) / positionUnits),
                          static_cast<float>(static_cast<double>(value[3]) / positionUnits)}});
    }
    // Bytes left over after the last sample mean that the count and the data disagree, so the
    // whole track is refused.
    if (at != bytes.size()) {
        track.clear();
        return false;
    }
    return true;
}

}  // namespace kite::engine
