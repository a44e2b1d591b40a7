#include "engine/render/gles3/sky_palette.h"

#include <array>
#include <cstdint>

namespace kite::engine::gles3 {

namespace {

constexpr base::Color Rgb(int r, int g, int b) {
    return base::Color::FromRgb8(r, g, b);
}

// Zenith, horizon and ground: clear noon, hazy day, overcast, morning, evening, dusk, storm, winter, northern
// summer night, misty forest.
constexpr std::array<SkyColors, SkyPalette::count> palettes{{
    {Rgb(52, 110, 205), Rgb(180, 210, 240), Rgb(88, 96, 80)},
    {Rgb(96, 140, 200), Rgb(215, 225, 230), Rgb(95, 100, 88)},
    {Rgb(128, 134, 142), Rgb(196, 199, 202), Rgb(84, 88, 82)},
    {Rgb(90, 140, 210), Rgb(250, 215, 170), Rgb(92, 90, 76)},
    {Rgb(60, 80, 150), Rgb(245, 170, 110), Rgb(70, 62, 56)},
    {Rgb(30, 36, 80), Rgb(200, 110, 90), Rgb(40, 36, 40)},
    {Rgb(58, 64, 74), Rgb(120, 128, 132), Rgb(52, 56, 52)},
    {Rgb(140, 170, 210), Rgb(230, 236, 242), Rgb(200, 205, 210)},
    {Rgb(40, 60, 110), Rgb(160, 150, 180), Rgb(46, 50, 52)},
    {Rgb(150, 170, 170), Rgb(210, 218, 212), Rgb(78, 90, 76)},
}};

}  // namespace

SkyColors SkyPalette::At(int index) {
    const int wrapped = ((index % count) + count) % count;
    return palettes[static_cast<size_t>(wrapped)];
}

SkyColors SkyPalette::ForName(std::string_view skyName) {
    // FNV-1a: stable on every machine and every run.
    uint32_t hash = 2166136261u;
    for (const char c : skyName) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return At(static_cast<int>(hash % static_cast<uint32_t>(count)));
}

}  // namespace kite::engine::gles3
