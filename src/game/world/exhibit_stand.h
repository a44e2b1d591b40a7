// Where the symbol trainer's viewer stands before an exhibit: a few metres from its edge (8 m for a boulder, up to
// 20 m for a hill or a tall tree, so that the whole feature is in view), facing it. Long features (a cliff, a bank,
// a stream) are looked at across, from the side of the table's viewpoint; others from the viewpoint's side, or from
// the south when the viewpoint is on them.
#pragma once

#include <optional>

#include "base/log.h"
#include "base/vector2.h"
#include "base/vector3.h"
#include "content/world/feature.h"

namespace kite::content {
struct World;
}

namespace kite::engine {
class Engine;
}

namespace kite::game {

struct ExhibitStand {
    // On the ground.
    base::Vector3 at;
    float heading = 0.0f;
};

class ExhibitStands final {
public:
    ExhibitStands() = delete;

    static constexpr float nearest = 8.0f;
    static constexpr float farthest = 20.0f;
    static constexpr const char* worldName = "Demonstrate";

    // The exhibit of a symbol: its feature nearest the viewpoint; nullptr when the world has none.
    static const content::Feature* ExhibitOf(const content::World& world, int symbol, base::Vector2 viewpoint);
    static ExhibitStand StandFor(const content::World& world, const content::Feature& exhibit, base::Vector2 viewpoint);
    // The stand before the symbol's exhibit in the demonstration world; nullopt, with a log line, when there is none.
    static std::optional<ExhibitStand> InDemonstration(const engine::Engine& engine, int symbol,
                                                       base::Vector2 viewpoint, base::Log& log);
};

}  // namespace kite::game
