// What covers the ground of one cell, and how fast a runner gets through it.
#pragma once

#include <cstdint>
#include <string_view>

namespace kite::content {

enum class GroundClass : uint8_t {
    // Typical runnable forest, the reference speed.
    OpenForest,
    // Vegetation that slows running (light green on the map).
    SlowRun,
    // Vegetation one walks through (middle green).
    Walk,
    // Vegetation one fights through (dark green).
    Fight,
    OpenLand,
    RoughOpen,
    Marsh,
    // Uncrossable water: lakes, ponds and the river.
    Water,
    Path,
    Road,
};

inline constexpr int groundClassCount = 10;

// The factor of the speed zone laid over a class, 1 where none is: fight 0.4, walk and marsh 0.6, slow running 0.8,
// paths and roads 1.2.
float SpeedFactor(GroundClass ground);
bool HasSpeedZone(GroundClass ground);
std::string_view GroundClassName(GroundClass ground);

}  // namespace kite::content
