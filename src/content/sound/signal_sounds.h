// The sounds of the course: the start clock's countdown beeps and start signal, the punching unit's beep and the
// finish chime.
#pragma once

#include "content/sound/pcm_sound.h"

namespace kite::content {

// Seconds between the countdown's beeps, and how many it gives: one for each number shown, "3", "2", "1".
inline constexpr double countdownBeepInterval = 1.0;
inline constexpr int countdownBeeps = 3;
inline constexpr double countdownBeepHz = 880.0;
// The start signal is longer and a fifth higher than the countdown's beeps, as on a start clock.
inline constexpr double startSignalHz = 1320.0;
// The piezo pitch of an electronic punching unit.
inline constexpr double punchBeepHz = 2730.0;

// Three short beeps a second apart, the first at once.
PcmSound CountdownBeeps();
// One long beep: the run has begun.
PcmSound StartSignal();
// The short high beep of a control's punching unit.
PcmSound PunchBeep();
// A rising chime that rings out: the course is done.
PcmSound FinishChime();

}  // namespace kite::content
