// The ten skies a run can be seen under, each with the light and the haze that go with it. A sky is known by its
// name; the sky selector offers them in this order.
#pragma once

#include <array>
#include <string_view>

#include "base/color.h"
#include "engine/render/sky_look.h"
#include "engine/scene/scene.h"

namespace kite::game {

struct NamedSky {
    std::string_view name;
    engine::SkyLook look;
};

inline constexpr int skyCount = 10;

inline constexpr base::Color SkyRgb(int r, int g, int b) {
    return base::Color::FromRgb8(r, g, b);
}

inline constexpr std::array<NamedSky, skyCount> namedSkies{{
    {"Clear day",
     {SkyRgb(52, 110, 205),
      SkyRgb(180, 210, 240),
      SkyRgb(88, 96, 80),
      {0.35f, -0.85f, 0.4f},
      SkyRgb(235, 228, 205),
      SkyRgb(105, 115, 135),
      1.0f}},
    {"Hazy day",
     {SkyRgb(96, 140, 200),
      SkyRgb(215, 225, 230),
      SkyRgb(95, 100, 88),
      {0.3f, -0.8f, 0.5f},
      SkyRgb(210, 205, 190),
      SkyRgb(125, 130, 140),
      0.75f}},
    {"Overcast",
     {SkyRgb(128, 134, 142),
      SkyRgb(196, 199, 202),
      SkyRgb(84, 88, 82),
      {0.1f, -1.0f, 0.2f},
      SkyRgb(90, 92, 95),
      SkyRgb(170, 174, 180),
      0.8f}},
    {"Morning",
     {SkyRgb(90, 140, 210),
      SkyRgb(250, 215, 170),
      SkyRgb(92, 90, 76),
      {-0.8f, -0.35f, 0.3f},
      SkyRgb(250, 205, 150),
      SkyRgb(110, 115, 140),
      0.9f}},
    {"Evening",
     {SkyRgb(60, 80, 150),
      SkyRgb(245, 170, 110),
      SkyRgb(70, 62, 56),
      {0.85f, -0.28f, -0.3f},
      SkyRgb(250, 165, 95),
      SkyRgb(95, 90, 115),
      0.85f}},
    {"Dusk",
     {SkyRgb(30, 36, 80),
      SkyRgb(200, 110, 90),
      SkyRgb(40, 36, 40),
      {0.9f, -0.12f, -0.2f},
      SkyRgb(150, 80, 60),
      SkyRgb(70, 70, 100),
      0.6f}},
    {"Storm",
     {SkyRgb(58, 64, 74),
      SkyRgb(120, 128, 132),
      SkyRgb(52, 56, 52),
      {0.2f, -1.0f, 0.1f},
      SkyRgb(60, 62, 66),
      SkyRgb(120, 126, 134),
      0.55f}},
    {"Winter",
     {SkyRgb(140, 170, 210),
      SkyRgb(230, 236, 242),
      SkyRgb(200, 205, 210),
      {0.4f, -0.5f, 0.7f},
      SkyRgb(220, 220, 225),
      SkyRgb(150, 160, 180),
      0.8f}},
    {"White night",
     {SkyRgb(40, 60, 110),
      SkyRgb(160, 150, 180),
      SkyRgb(46, 50, 52),
      {0.2f, -0.15f, 0.95f},
      SkyRgb(120, 110, 140),
      SkyRgb(80, 88, 115),
      0.65f}},
    {"Misty forest",
     {SkyRgb(150, 170, 170),
      SkyRgb(210, 218, 212),
      SkyRgb(78, 90, 76),
      {0.3f, -0.9f, 0.3f},
      SkyRgb(120, 125, 118),
      SkyRgb(150, 158, 150),
      0.45f}},
}};

// The sky a scene is seen under, by name: one of the ten by its own name; any other name is one of the ten by a
// stable hash, the same name always the same one.
engine::SkyMaterial SkyNamed(std::string_view name);
// Sky n of the ten, in the selector's order; n wraps round.
engine::SkyMaterial SkyAt(int index);

}  // namespace kite::game
