/*
 * Answers questions about a finished world by walking its edge and feature lists afresh on each
 * call, with nothing cached.
 */
#include "content/world/world.h"

#include "content/world/shape_math.h"

namespace kite::content {

std::vector<base::Vector2> World::EdgePolygon() const {
    std::vector<base::Vector2> polygon;
    polygon.reserve(edge.size());
    for (const EdgePiece& piece : edge) {
        polygon.push_back(piece.a);
    }
    return polygon;
}

bool World::InsideEdge(base::Vector2 p) const {
    // Fewer than three pieces enclose nothing, so every point is then outside.
    return edge.size() >= 3 && PointInPolygon(EdgePolygon(), p);
}

std::vector<const Feature*> World::FeaturesOf(Symbol symbol) const {
    std::vector<const Feature*> found;
    for (const Feature& feature : features) {
        if (feature.symbol == symbol) {
            // Points into features, so adding to that list can leave the result dangling.
            found.push_back(&feature);
        }
    }
    return found;
}

// The first match wins; null if there is none.
const Feature* World::FindFeature(std::string_view name) const {
    for (const Feature& feature : features) {
        if (feature.name == name) {
            return &feature;
        }
    }
    return nullptr;
}

}  // namespace kite::content
