// Everything of a landscape that is drawn, in a form the renderer needs no game knowledge for: the ground as a
// height grid with a colour per sample, models placed many times, and the one-off geometry (water, rock faces,
// walls, fences) already in world coordinates.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/mesh.h"
#include "base/vector2.h"
#include "base/vector3.h"
#include "engine/scene/component.h"

namespace kite::engine {

struct TerrainGrid {
    // Sample (i, j) stands at origin + (i, j) * spacing, row by row from the south-west: index j * width + i.
    base::Vector2 origin;
    float spacing = 1.0f;
    int width = 0;
    int depth = 0;
    std::vector<float> heights;
    std::vector<base::Color> colors;
};

struct ModelPlacement {
    // The model's foot.
    base::Vector3 position;
    // Turn about the vertical, radians clockwise seen from above (from north towards east).
    float yaw = 0.0f;
    // Per-axis stretch of the model's own frame.
    base::Vector3 scale{1.0f, 1.0f, 1.0f};
};

// One kind of model at many places. Beyond farDistance the simpler farMesh stands in; beyond maxDistance the
// copies are not drawn at all.
struct PlacedModel {
    std::string name;
    base::Mesh nearMesh;
    base::Mesh farMesh;
    float farDistance = 60.0f;
    float maxDistance = 250.0f;
    std::vector<ModelPlacement> placements;
};

// A landscape's drawn parts. Made once per world and shared by every scene that shows that world, so that loading
// the world again builds nothing and the renderer keeps what it made of them.
struct Landscape {
    TerrainGrid terrain;
    std::vector<PlacedModel> models;
    // Rock faces, walls, water surfaces and the like, in world coordinates.
    base::Mesh fixedGeometry;
    // How far one sees through the forest: the fog is thick at this distance.
    float visibility = 150.0f;
};

using LandscapeRef = std::shared_ptr<const Landscape>;

class WorldModel final : public Component {
public:
    explicit WorldModel(LandscapeRef landscape) : landscape_(std::move(landscape)) {}

    // Never nullptr: an empty landscape stands in for none.
    const Landscape& Parts() const { return landscape_ != nullptr ? *landscape_ : none_; }
    const LandscapeRef& Shared() const { return landscape_; }

private:
    static inline const Landscape none_{};
    LandscapeRef landscape_;
};

}  // namespace kite::engine
