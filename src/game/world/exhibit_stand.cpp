#include "game/world/exhibit_stand.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/world/world.h"
#include "game/world/game_content.h"

namespace kite::game {

namespace {

// How far a feature's outline, taken as the ellipse of its half-length and half-width, reaches from its centre
// along a unit direction on the ground.
float ReachAlong(const content::Feature& feature, base::Vector2 direction) {
    const base::Vector2 across{-feature.axis.y, feature.axis.x};
    const float along = base::Vector2::Dot(direction, feature.axis) * feature.halfLength;
    const float aside = base::Vector2::Dot(direction, across) * feature.halfWidth;
    return std::sqrt(along * along + aside * aside);
}

// Beyond this a long feature's length no longer moves the viewer back: a stream is followed, not seen whole.
constexpr float widestSeen = 30.0f;
constexpr float eyeHeight = 1.7f;

}  // namespace

const content::Feature* ExhibitStands::ExhibitOf(const content::World& world, int symbol, base::Vector2 viewpoint) {
    const content::Feature* nearestFeature = nullptr;
    float nearestDistance = 0.0f;
    // A small depression's exhibit is registered as a depression, as every feature of a described symbol is.
    const content::Symbol wanted = content::FeatureSymbolOf(static_cast<content::Symbol>(symbol));
    for (const content::Feature& feature : world.features) {
        if (feature.symbol != wanted) {
            continue;
        }
        const float distance = (base::Vector2{feature.position.x, feature.position.z} - viewpoint).Magnitude();
        if (nearestFeature == nullptr || distance < nearestDistance) {
            nearestFeature = &feature;
            nearestDistance = distance;
        }
    }
    return nearestFeature;
}

ExhibitStand ExhibitStands::StandFor(const content::World& world, const content::Feature& exhibit,
                                     base::Vector2 viewpoint) {
    const base::Vector2 centre{exhibit.position.x, exhibit.position.z};
    const base::Vector2 toViewpoint = viewpoint - centre;
    base::Vector2 out{0.0f, -1.0f};
    if (exhibit.halfLength > 2.0f * exhibit.halfWidth) {
        // Across a long feature, on the viewpoint's side of it.
        out = {-exhibit.axis.y, exhibit.axis.x};
        if (base::Vector2::Dot(out, toViewpoint) < 0.0f) {
            out = -out;
        }
    } else if (toViewpoint.Magnitude() > 1.0f) {
        out = toViewpoint.Normalized();
    }
    // Far enough that the feature's width fits the view across and its height the view above the eye.
    const base::Vector2 side{-out.y, out.x};
    const float width = std::min(ReachAlong(exhibit, side), widestSeen);
    const float gap = std::clamp(std::max(6.0f + 0.5f * width, 0.9f * (exhibit.size - eyeHeight)), nearest, farthest);
    const base::Vector2 at = centre + out * (ReachAlong(exhibit, out) + gap);
    // Facing back along out: the heading whose forward (sin, cos) is -out.
    const float heading = std::atan2(-out.x, -out.y) * 180.0f / std::numbers::pi_v<float>;
    return {{at.x, world.heights.HeightAt(at.x, at.y), at.y}, heading};
}

std::optional<ExhibitStand> ExhibitStands::InDemonstration(const engine::Engine& engine, int symbol,
                                                           base::Vector2 viewpoint, base::Log& log) {
    const content::World* world = GameContent::Of(engine).GetWorld(worldName, log);
    const content::Feature* exhibit = world != nullptr ? ExhibitOf(*world, symbol, viewpoint) : nullptr;
    if (exhibit == nullptr) {
        log.Write("Symbol " + std::to_string(symbol) + " has no exhibit; the viewer stays on its viewpoint");
        return std::nullopt;
    }
    return StandFor(*world, *exhibit, viewpoint);
}

}  // namespace kite::game
