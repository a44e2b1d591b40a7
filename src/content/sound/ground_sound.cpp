/*
 * Two lookups, from terrain class to footstep ground and from ground to the word used in sound
 * names, both falling back to the forest floor.
 */
#include "content/sound/ground_sound.h"

namespace kite::content {

std::string_view GroundSoundName(GroundSound ground) {
    switch (ground) {
        case GroundSound::ForestFloor:
            return "forest_floor";
        case GroundSound::Path:
            return "path";
        case GroundSound::Marsh:
            return "marsh";
        case GroundSound::OpenGrass:
            return "open_grass";
    }
    // Reached only by a value that is no enumerator, such as one cast from a number past 3.
    return "forest_floor";
}

GroundSound GroundSoundOf(GroundClass ground) {
    switch (ground) {
        case GroundClass::OpenForest:
        case GroundClass::SlowRun:
        case GroundClass::Walk:
        case GroundClass::Fight:
            return GroundSound::ForestFloor;
        case GroundClass::OpenLand:
        case GroundClass::RoughOpen:
            return GroundSound::OpenGrass;
        case GroundClass::Marsh:
        case GroundClass::Water:
            return GroundSound::Marsh;
        case GroundClass::Path:
        case GroundClass::Road:
            return GroundSound::Path;
    }
    // A class not listed above sounds like the forest floor.
    return GroundSound::ForestFloor;
}

}  // namespace kite::content
