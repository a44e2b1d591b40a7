// One finished run as the run history keeps it: the course, how it was run, the punches' times and the track.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/vector3.h"

namespace kite::engine {

// Where the runner was at a moment of the run: seconds of run from the start signal and the world position.
struct TrackSample {
    float time = 0.0f;
    base::Vector3 position;
};

struct RunRecord {
    // Given by the history when the run is stored; 0 before.
    int64_t id = 0;
    // The course as the catalogue names it.
    std::string map;
    std::string distance;
    // "Level" (0 beginner, 1 amateur, 2 elite) and "Control" (0 tilt, 1 joystick) of the run.
    int32_t level = 0;
    int32_t steering = 0;
    // When the run finished: seconds since 1970-01-01 UTC.
    int64_t date = 0;
    // Seconds of run from the start signal to the finish, pauses left out, as the run clock counts them.
    float time = 0.0f;
    // The run's seconds at each punch in the order punched: the start, every control, and last the finish.
    std::vector<float> punches;
    // At least two samples a second, the first at the start signal and the last at the finish.
    std::vector<TrackSample> track;
};

// The track packed for keeping: a format byte, the sample count, then each sample as the change from the one before
// in milliseconds and centimetres, zigzag varints, so that a ten-minute run of four samples a second takes some 20 KB.
// Times are kept to the millisecond and positions to the centimetre.
std::string EncodeTrack(const std::vector<TrackSample>& track);
// The samples of an encoded track; false, with track emptied, for bytes that are not one.
bool DecodeTrack(const std::string& bytes, std::vector<TrackSample>& track);

}  // namespace kite::engine
