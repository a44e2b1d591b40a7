// What a world has built or shaped that stands still and is drawn as it is: cliffs, buildings, ruins, fences, ponds,
// streams and bridges, as one mesh in world coordinates (x east, y up, z north).
#pragma once

#include "base/mesh.h"
#include "content/world/world.h"

namespace kite::content {

class FixedModel final {
public:
    FixedModel() = delete;

    // The same world gives the same triangles in the same order every time. Faces that stand alone (a cliff's
    // face, a roof, a rail, the water) are drawn from both sides.
    static base::Mesh Of(const World& world);
};

}  // namespace kite::content
