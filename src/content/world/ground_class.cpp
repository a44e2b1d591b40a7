/*
 * Turns a ground class into its speed factor and its display name through switches without a
 * default, so a compiler that warns about unhandled enumerators points out a class added without a
 * case.
 */
#include "content/world/ground_class.h"

namespace kite::content {

float SpeedFactor(GroundClass ground) {
    switch (ground) {
        case GroundClass::Fight:
            return 0.4f;
        case GroundClass::Walk:
        case GroundClass::Marsh:
            return 0.6f;
        case GroundClass::SlowRun:
            return 0.8f;
        case GroundClass::Path:
        case GroundClass::Road:
            return 1.2f;
        case GroundClass::OpenForest:
        case GroundClass::OpenLand:
        case GroundClass::RoughOpen:
        case GroundClass::Water:
            // These classes run at the reference speed. Water is among them, so a factor of 1 says
            // nothing about whether the ground can be crossed.
            break;
    }
    return 1.0f;
}

bool HasSpeedZone(GroundClass ground) {
    // Exact comparison works because SpeedFactor returns the literal 1.0f for unzoned classes; a
    // computed factor of nearly 1 would count as a zone.
    return SpeedFactor(ground) != 1.0f;
}

std::string_view GroundClassName(GroundClass ground) {
    switch (ground) {
        case GroundClass::OpenForest:
            return "open forest";
        case GroundClass::SlowRun:
            return "slow running";
        case GroundClass::Walk:
            return "walk";
        case GroundClass::Fight:
            return "fight";
        case GroundClass::OpenLand:
            return "open land";
        case GroundClass::RoughOpen:
            return "rough open";
        case GroundClass::Marsh:
            return "marsh";
        case GroundClass::Water:
            return "water";
        case GroundClass::Path:
            return "path";
        case GroundClass::Road:
            return "road";
    }
    return "open forest";
}

}  // namespace kite::content
