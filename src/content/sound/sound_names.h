// The names of the game's sounds: what the sound clips are called wherever they are played or recorded.
#pragma once

#include <string_view>

namespace kite::content::sounds {

inline constexpr std::string_view countdown = "countdown";
inline constexpr std::string_view startSignal = "start_signal";
inline constexpr std::string_view punch = "punch";
inline constexpr std::string_view finish = "finish";
inline constexpr std::string_view menuMusic = "menu_music";
// Footsteps are called "step_" + the ground's name + "_" + the variant's number from 1.
inline constexpr std::string_view footstepPrefix = "step_";

}  // namespace kite::content::sounds
