/*
 * Defines the data of the process-wide game state: the control-order lists, the symbol lists, the
 * demonstration viewpoints and two course tables. The catalogue lists and tables are constant,
 * while the control-order lists and the current symbol pointer change as courses are run. refresh
 * prepares the state for another run, and ResetForTests restores every changeable field.
 * Definitions here are initialised from top to bottom, so one that copies another must come after
 * it.
 */
#include "game/state/globall_obj.h"

#include "engine/prefs/pref_store.h"
#include "game/state/pref_keys.h"

namespace kite::game {

// Each call builds a separate vector, so names removed from one list never go missing from the
// next. It holds 12 names: the start, ten controls and the finish.
NameList GloballObj::NewFullOrder() {
    return std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        "Start(Clone)", "KP_1(Clone)", "KP_2(Clone)", "KP_3(Clone)", "KP_4(Clone)", "KP_5(Clone)", "KP_6(Clone)",
        "KP_7(Clone)", "KP_8(Clone)", "KP_9(Clone)", "KP_10(Clone)", "Finish(Clone)"});
}

NameList GloballObj::NewBeginnerOrder() {
    return std::make_shared<std::vector<std::string>>(std::vector<std::string>{
        "Start(Clone)", "KP_1(Clone)", "KP_2(Clone)", "KP_3(Clone)", "KP_4(Clone)", "KP_5(Clone)", "Finish(Clone)"});
}

const SymbolList GloballObj::noSymbols = {};

NameList GloballObj::dist = GloballObj::NewFullOrder();
NameList GloballObj::dst1 = GloballObj::NewBeginnerOrder();

// Control n is at index n - 1, and the closing 0 belongs to the finish. Beginner lists therefore
// have 6 entries and the numbered distances 11, matching the control counts of the two order
// lists.
const SymbolList GloballObj::znaks1_0 = {20, 1, 20, 2, 20, 0};
const SymbolList GloballObj::znaks1_1 = {1, 10, 5, 1, 2, 1, 10, 1, 4, 10, 0};
const SymbolList GloballObj::znaks1_2 = {10, 1, 6, 10, 2, 1, 1, 1, 10, 2, 0};
const SymbolList GloballObj::znaks1_3 = {1, 10, 10, 1, 2, 10, 1, 21, 16, 10, 0};
const SymbolList GloballObj::znaks2_0 = {11, 1, 2, 20, 20, 0};
const SymbolList GloballObj::znaks2_1 = {1, 10, 2, 10, 2, 10, 2, 1, 3, 10, 0};
const SymbolList GloballObj::znaks2_2 = {10, 2, 10, 2, 10, 10, 13, 5, 10, 4, 0};
const SymbolList GloballObj::znaks2_3 = {10, 1, 13, 1, 10, 1, 2, 5, 1, 10, 0};
const SymbolList GloballObj::znaks2_4 = {1, 2, 2, 10, 10, 1, 10, 4, 1, 1, 0};
const SymbolList GloballObj::znaks3_0 = {17, 10, 20, 6, 6, 0};
const SymbolList GloballObj::znaks3_1 = {10, 10, 10, 10, 1, 2, 10, 10, 1, 10, 0};
const SymbolList GloballObj::znaks3_2 = {10, 13, 17, 10, 17, 10, 10, 10, 10, 2, 0};
const SymbolList GloballObj::znaks3_3 = {10, 1, 10, 2, 1, 6, 10, 10, 21, 2, 0};
const SymbolList GloballObj::znaks3_4 = {10, 4, 1, 1, 10, 10, 10, 10, 10, 1, 0};
const SymbolList GloballObj::znaks3_5 = {2, 10, 10, 2, 10, 21, 1, 17, 13, 10, 0};
const SymbolList GloballObj::znaks4_b = {20, 20, 5, 20, 2, 0};
// Riverside's numbered distances follow the symbol sequences of Three hills, but a depression is described as a
// small one (21) where its own map draws it as a "U" and as a depression (2) where a contour ring shows it.
const SymbolList GloballObj::znaks4_1 = {10, 10, 10, 10, 1, 21, 10, 10, 1, 10, 0};
const SymbolList GloballObj::znaks4_2 = {10, 13, 17, 10, 17, 10, 10, 10, 10, 2, 0};
// Differs from znaks3_3 only at the ninth control, which is 2 here and 21 there.
const SymbolList GloballObj::znaks4_3 = {10, 1, 10, 2, 1, 6, 10, 10, 2, 2, 0};
// This copies the vector, so znaks3_4 has to be defined above it, and the two lists have different
// addresses.
const SymbolList GloballObj::znaks4_4 = GloballObj::znaks3_4;
const SymbolList GloballObj::znaks4_5 = {2, 10, 10, 2, 10, 2, 1, 17, 13, 10, 0};

// Starts at an empty list rather than null, so it can be followed before a course is set up; that
// list lacks even the finish's 0.
const SymbolList* GloballObj::znaks = &GloballObj::noSymbols;

// Position is the key, with valid indexes 0 to 20, so an entry inserted in the middle would shift
// the view of every later card.
const std::vector<base::Vector3> GloballObj::demo = {
    {250.0f, 4.0f, 340.0f},  {450.0f, 4.0f, 240.0f}, {50.0f, 17.1f, 431.0f}, {250.0f, 4.0f, 240.0f},
    {250.0f, 6.0f, 440.0f},  {50.0f, 8.0f, 240.0f},  {150.0f, 4.0f, 345.0f}, {147.0f, 4.0f, 245.0f},
    {150.0f, 4.0f, 140.0f},  {50.0f, 14.0f, 340.0f}, {350.0f, 4.0f, 445.0f}, {350.0f, 4.0f, 240.0f},
    {150.0f, 13.5f, 445.0f}, {456.0f, 4.0f, 440.0f}, {444.0f, 4.0f, 350.0f}, {346.5f, 4.0f, 344.0f},
    {350.0f, 4.0f, 145.0f},  {54.28f, 4.0f, 145.6f}, {54.28f, 4.0f, 45.0f},  {255.0f, 4.0f, 140.0f},
    {450.0f, 4.0f, 145.0f},
};

// The first six entries are fixed, so KP_n is at index 5 + n and the repeated finish comes last,
// at index 11 here. That last entry is 0.5 higher than the finish at index 2, so the two are not
// interchangeable.
const CourseTable GloballObj::dist0 = {
    {137.1627f, 13.3f, 147.4848f},  // start
    {0.0f, 0.0f, 0.0f},             // start rotation
    {144.2f, 10.7f, 66.8f},         // finish
    {0.0f, 71.0f, 0.0f},            // finish rotation
    {137.0f, 11.6f, 141.9f},        // runner
    {0.0f, 0.0f, 0.0f},             // runner rotation
    {86.38199f, 9.65f, 239.071f},   // KP_1
    {277.715f, 12.2f, 370.9f},      // KP_2
    {469.5f, 10.0f, 266.2f},        // KP_3
    {463.94f, 10.3f, 132.9f},       // KP_4
    {322.7f, 6.7f, 144.7646f},      // KP_5
    {144.2f, 11.2f, 66.8f},         // finish again
};

// Ten controls make this table 17 entries long, with KP_10 at index 15 and the repeated finish at
// index 16.
const CourseTable GloballObj::dist1 = {
    {135.8f, 13.0f, 105.0f},    // start
    {0.0f, 0.0f, 0.0f},         // start rotation
    {302.6f, 10.12f, 123.6f},   // finish
    {0.0f, 0.0f, 0.0f},         // finish rotation
    {135.917f, 10.5f, 100.2f},  // runner
    {0.0f, 0.0f, 0.0f},         // runner rotation
    {35.14f, 9.52f, 115.7f},    // KP_1
    {55.365f, 9.88f, 205.0f},   // KP_2
    {176.8f, 10.3f, 241.18f},   // KP_3
    {43.9f, 14.4f, 377.5f},     // KP_4
    {159.0f, 13.0f, 326.3f},    // KP_5
    {278.2f, 12.32f, 371.2f},   // KP_6
    {443.1f, 10.05f, 236.2f},   // KP_7
    {430.96f, 6.11f, 68.46f},   // KP_8
    {388.44f, 8.72f, 163.49f},  // KP_9
    {227.5f, 9.9f, 152.82f},    // KP_10
    {302.6f, 10.12f, 123.6f},   // finish again
};

void GloballObj::refresh(engine::PrefStore& prefs) {
    // The pointers are replaced and the old vectors left alone, so a script that picked its list
    // earlier must pick again to see the full set of names. The symbol pointer and the time fields
    // are not touched here.
    dist = NewFullOrder();
    dst1 = NewBeginnerOrder();
    isRun = false;
    prefs.Set(keys::kp, 1);
}

// The values repeat the initialisers in the class, so a new or changed field has to be updated in
// both places. Unlike refresh, this does not write to the preferences, so a stored "KP" stays as
// it is.
void GloballObj::ResetForTests() {
    isAuthGPS = false;
    isDown = false;
    dist = NewFullOrder();
    dst1 = NewBeginnerOrder();
    listSpeedInd.clear();
    listSpeedK.clear();
    KSpeed = 1.0f;
    KeySpeed = 0;
    isMain = false;
    isSpeed = true;
    // Gives up only this reference to the advert; it lives on while another shared owner holds it.
    interstitial = nullptr;
    adUnitId = std::string(config::adUnitId);
    appId = std::string(config::appId);
    timeAd = 300;
    handX = 0.0f;
    handY = 0.0f;
    isVisL = false;
    isVisR = false;
    znaks = &noSymbols;
    isRun = false;
    iTime = 0;
    ctrTime = 0.0f;
}

}  // namespace kite::game
