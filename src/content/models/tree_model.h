// Trees, bushes and undergrowth at unit size: one metre tall with a crown one metre in radius, so a placement's
// scale gives (crown radius, height, crown radius). Near models have a trunk and a shaped crown; far ones are a
// few triangles of the same outline.
#pragma once

#include "base/mesh.h"
#include "content/world/world.h"

namespace kite::content {

enum class ModelDetail { Near, Far };

class TreeModel final {
public:
    static base::Mesh Tree(TreeKind kind, ModelDetail detail);
    // A low rounded clump of leaves, one metre tall and one metre in radius.
    static base::Mesh Bush(ModelDetail detail);
    // A tuft of reeds for wet ground, one metre tall over a metre across.
    static base::Mesh Reeds(ModelDetail detail);
};

}  // namespace kite::content
