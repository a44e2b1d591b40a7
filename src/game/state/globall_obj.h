// The game's one process-wide record: the run in progress, panel flags, speed-zone bookkeeping, the advert
// and the built-in course catalogue. It survives every scene load.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/vector3.h"
#include "engine/services/interstitial_ad.h"
#include "engine/services/local_clock.h"
#include "game/state/config.h"

namespace kite::base {
class Log;
}

namespace kite::engine {
class ConsentDialogs;
class Engine;
class InterstitialAds;
class PrefStore;
}  // namespace kite::engine

namespace kite::game {

// A control-order list: shared, so that a removal by one script is seen by every script that picked it.
// refresh() gives the game state a new list; a script still holding the old one keeps the old one.
using NameList = std::shared_ptr<std::vector<std::string>>;
// Start, start rotation, finish, finish rotation, runner, runner rotation, the controls, the finish again.
using CourseTable = std::vector<base::Vector3>;
// One control-description symbol number per control, then 0 for the finish.
using SymbolList = std::vector<int32_t>;

class GloballObj final {
public:
    GloballObj() = delete;

    static inline bool isAuthGPS = false;
    static inline bool isDown = false;
    // The full control-order list (10 controls) and the beginner one (5 controls).
    static NameList dist;
    static NameList dst1;
    static inline std::vector<int32_t> listSpeedInd = {};
    static inline std::vector<float> listSpeedK = {};
    static inline float KSpeed = 1.0f;
    static inline int32_t KeySpeed = 0;
    static inline bool isMain = false;
    static inline bool isSpeed = true;
    static inline std::shared_ptr<engine::InterstitialAd> interstitial = nullptr;
    static inline std::string adUnitId = std::string(config::adUnitId);
    static inline std::string appId = std::string(config::appId);
    static inline int32_t timeAd = 300;
    static inline float handX = 0.0f;
    static inline float handY = 0.0f;
    static inline bool isVisL = false;
    static inline bool isVisR = false;

    static const SymbolList znaks1_0, znaks1_1, znaks1_2, znaks1_3;
    static const SymbolList znaks2_0, znaks2_1, znaks2_2, znaks2_3, znaks2_4;
    static const SymbolList znaks3_0, znaks3_1, znaks3_2, znaks3_3, znaks3_4, znaks3_5;
    static const SymbolList znaks4_b, znaks4_1, znaks4_2, znaks4_3, znaks4_4, znaks4_5;

    // The symbol list of the course being run: points into the catalogue, never a copy.
    static const SymbolList* znaks;
    static inline bool isRun = false;

    // Time limits in seconds.
    static constexpr int32_t timeD1_0 = 1200, timeD2_0 = 1200, timeD3_0 = 1200;
    static constexpr int32_t timeD1_1 = 1200, timeD2_1 = 1200, timeD3_1 = 1200;
    static constexpr int32_t timeD1_2 = 1200, timeD2_2 = 1200, timeD3_2 = 1200, timeD4_2 = 1200;
    static constexpr int32_t timeD1_3 = 1200, timeD2_3 = 1200, timeD3_3 = 1200, timeD4_3 = 1200, timeD5_3 = 1200;
    static constexpr int32_t timeD1_4 = 1200, timeD2_4 = 1200, timeD3_4 = 1200, timeD4_4 = 1200, timeD5_4 = 1200;

    // Viewpoints of the symbol demonstration, indexed by the chosen card.
    static const std::vector<base::Vector3> demo;
    static inline int32_t iTime = 0;
    static inline float ctrTime = 0.0f;

    // Course tables: dist0 and dist1 are defined with the game state, the other 19 in course_tables.cpp, captured
    // from their layouts on the generated terrain. Readers still cope with an empty or short table.
    static const CourseTable dist0, dist1, dist2, dist3;
    static const CourseTable dist2_0, dist2_1, dist2_2, dist2_3, dist2_4;
    static const CourseTable dist3_1, dist3_0, dist3_2, dist3_3, dist3_4, dist3_5;
    static const CourseTable dist4_0, dist4_1, dist4_2, dist4_3, dist4_4, dist4_5;

    // Resets the course run: new control-order lists, the run flag cleared and "KP" = 1.
    static void refresh(engine::PrefStore& prefs);

    // Advert pacing. At most one advert in any timeAd seconds, and none in the first 2 * timeAd seconds after
    // start-up (the start scene's Game_load stores the ad clock plus its hold-back as "lastAd").
    // Drops the current advert and starts loading a new one; it asks for non-personalised adverts unless the
    // player ticked the advertising toggle of the consent dialog ("ConsentAds" = 1).
    static void RequestInterstitial(engine::Engine& engine);
    // Subscribed to each advert's closed event: the next advert is requested at once.
    static void HandleInterstitialClosed(engine::Engine& engine, engine::InterstitialAd& sender,
                                         const engine::AdClosedArgs& args);
    // Shows the loaded advert when more than timeAd seconds have passed since "lastAd", and stores now as
    // "lastAd"; otherwise does nothing. Returns at once either way.
    static void ShowInterstitial(engine::Engine& engine);
    // The ad clock: whole seconds from 2019-01-01 00:00:00 to dt, truncated toward zero (negative before 2019),
    // held to the range of a 32-bit integer.
    static int32_t ConvertDateTimeToInt32(const engine::LocalDateTime& dt);
    // The ad clock now; nullopt (with a log line) when no clock is installed.
    static std::optional<int32_t> AdClockNow(engine::Engine& engine);

    // Gives every field its initial value again.
    static void ResetForTests();

    // The names of a fresh control-order list.
    static NameList NewFullOrder();
    static NameList NewBeginnerOrder();
    // The symbol list that znaks holds before any course has been set up.
    static const SymbolList noSymbols;
};

}  // namespace kite::game
