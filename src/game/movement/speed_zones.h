// The four terrain speed zones the run scenes place: one zone, four factors. Roads and paths carry 1.2.
#pragma once

#include "game/movement/speed_zone.h"

namespace kite::game {

class Speed_0_4 final : public SpeedZone {
public:
    Speed_0_4() : SpeedZone(0.4f) {}
};

class Speed_0_6 final : public SpeedZone {
public:
    Speed_0_6() : SpeedZone(0.6f) {}
};

class Speed_0_8 final : public SpeedZone {
public:
    Speed_0_8() : SpeedZone(0.8f) {}
};

class Speed_1_1 final : public SpeedZone {
public:
    Speed_1_1() : SpeedZone(1.2f) {}
};

}  // namespace kite::game
