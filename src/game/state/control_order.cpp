/*
 * Picks a course's control-order list by rank, sharing the pointer current at the call.
 */
#include "game/state/control_order.h"

namespace kite::game {

NameList ControlOrderFor(int32_t rang) {
    return rang == 0 ? GloballObj::dst1 : GloballObj::dist;
}

}  // namespace kite::game
