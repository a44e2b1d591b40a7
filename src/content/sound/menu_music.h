// The main menu's music: a calm eight-bar piece for bass, pad, plucked arpeggio and a soft flute, made to loop
// without a seam.
#pragma once

#include "content/sound/pcm_sound.h"

namespace kite::content {

inline constexpr double menuMusicBeatsPerMinute = 96.0;
inline constexpr int menuMusicBars = 8;
inline constexpr int menuMusicBeatsPerBar = 4;

// Exactly menuMusicBars bars long; its end runs on into its beginning.
PcmSound MenuMusic();

}  // namespace kite::content
