// Stands the runner of a run scene a few metres short of a course object, looking at it, as a runner coming in on
// the leg from the one before sees it: for pictures of what the runner sees at a control and the tests that check
// them. The spot is on the ground, clear of trunks, boulders, bushes and walls, and the view of the object is as
// open as the ground around it allows.
#pragma once

#include <string>

#include "base/vector2.h"
#include "content/world/world.h"
#include "engine/scene/scene.h"

namespace kite::game {

class ControlStand final {
public:
    ControlStand() = delete;

    // The name of course object n of a started run scene: 0 the start, 1 to 10 the controls.
    static std::string ObjectName(int control);
    // Where to stand to look at target coming from `from` (world x, z), about `distance` metres short of it.
    static base::Vector2 Spot(const content::World& world, base::Vector2 target, base::Vector2 from, float distance);
    // Moves the runner ("Runner") of a started run scene to the spot before course object n, facing it. The leg
    // comes from the control before, the start for control 1, and for the start from where the runner waits.
    // False, with the reason in `error`, when the scene has no runner or no such object.
    // The compass turns with the runner, as in a run, and the start button is gone when the run is under way.
    static bool StandRunner(engine::Scene& scene, const content::World& world, int control, std::string& error);
    // Runs the course up to object n as a runner would: passes the start and punches the controls before n, through
    // the course objects' own trigger scripts. False, with the reason, for an object the course has not.
    static bool PunchBefore(engine::Scene& scene, int control, std::string& error);
    // Runs through course object n alone, as the runner reaching it does.
    static bool Pass(engine::Scene& scene, int control, std::string& error);
};

}  // namespace kite::game
