// A scene that only looks at a world: the landscape, a camera at eye height and the course furniture at one of
// the world's catalogue positions. It lets pictures and benchmarks see a world without a run around it.
#pragma once

#include <optional>
#include <string>

#include "base/log.h"
#include "engine/scene/scene.h"

namespace kite::game {

class GameContent;

struct WorldViewDef {
    // One of content::WorldNames().
    std::string world = "Study map";
    // Which catalogue position to look at, in catalogue order.
    int anchor = 0;
    // From 0: look at the world's feature of this index instead, with a control flag at it.
    int feature = -1;
    std::string sky = "Clear day";
    // Metres from the position to the eye, looking at it; 0 stands on it looking at its feature.
    float viewDistance = 10.0f;
    // Instead of a position: stand where the most trees, bushes and rocks are in view, for measuring the
    // heaviest frame a world can ask for.
    bool densest = false;
};

// The farthest the eye may stand from the position it looks at: farther than any map is wide.
inline constexpr float worldViewMaxDistance = 2000.0f;

// Why the definition cannot be pictured, as one line: a world, sky, position or feature that does not exist (the
// feature's world is generated to count them, and kept in the content the scene is then built on), or a view
// distance that is not a number from 0 to worldViewMaxDistance. Nothing when it can.
std::optional<std::string> CheckWorldView(const WorldViewDef& def, GameContent& content, base::Log& log);

// Names, positions and furniture as the run scenes have them: the camera is "Main Camera". A world or anchor
// that does not exist leaves the scene empty but for the camera, with one log line.
void BuildWorldViewScene(engine::Scene& scene, const WorldViewDef& def);

}  // namespace kite::game
