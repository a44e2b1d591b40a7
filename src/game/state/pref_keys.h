// Every preference key of the game, typed, in one table. Each reader names its own default at the read,
// because different readers use different defaults.
#pragma once

#include <cstdint>
#include <string>

#include "engine/prefs/pref_key.h"

namespace kite::game::keys {

// The chosen course, stored by the course selection.
inline constexpr engine::PrefKey<std::string> map{"Map"};
inline constexpr engine::PrefKey<std::string> dist{"Dist"};
inline constexpr engine::PrefKey<int32_t> rang{"Rang"};
inline constexpr engine::PrefKey<int32_t> distNum{"DistNum"};
// The run in progress.
inline constexpr engine::PrefKey<int32_t> kp{"KP"};
inline constexpr engine::PrefKey<int32_t> isRun{"isRun"};
inline constexpr engine::PrefKey<int32_t> dialog{"Dialog"};
// Settings.
inline constexpr engine::PrefKey<std::string> sound{"Sound"};
inline constexpr engine::PrefKey<int32_t> level{"Level"};
inline constexpr engine::PrefKey<int32_t> control{"Control"};
inline constexpr engine::PrefKey<int32_t> rotateMap{"RotateMap"};
inline constexpr engine::PrefKey<int32_t> potitionInd{"PotitionInd"};
inline constexpr engine::PrefKey<float> angleSpeedMax{"angleSpeedMax"};
inline constexpr engine::PrefKey<float> rotSpeed{"rotSpeed"};
inline constexpr engine::PrefKey<float> angleStop{"angleStop"};
// The symbol trainer's chosen card.
inline constexpr engine::PrefKey<int32_t> symbol{"Symbol"};
// The leaderboard id of the chosen course and level, for an outside leaderboard client.
inline constexpr engine::PrefKey<std::string> gpsId{"GPS_ID"};
// Advert pacing and consent.
inline constexpr engine::PrefKey<int32_t> lastAd{"lastAd"};
inline constexpr engine::PrefKey<int32_t> consentAds{"ConsentAds"};
inline constexpr engine::PrefKey<int32_t> isInEEA{"isInEEA"};
// Highest rank finished on map 1 to 4, which unlocks that map's distances.
inline constexpr engine::PrefKey<int32_t> levelDo1{"LevelDo1"};
inline constexpr engine::PrefKey<int32_t> levelDo2{"LevelDo2"};
inline constexpr engine::PrefKey<int32_t> levelDo3{"LevelDo3"};
inline constexpr engine::PrefKey<int32_t> levelDo4{"LevelDo4"};

// The best time of a course, "DistTime" followed by the decimal course number (integer, seconds).
std::string DistTimeKey(int32_t courseNumber);
// The unlock key of a map, "LevelDo" followed by the decimal map number (integer).
std::string LevelDoKey(int32_t mapNumber);

}  // namespace kite::game::keys
