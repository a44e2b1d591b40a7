// Trees, bushes and undergrowth at unit size: one metre tall with a crown one metre in radius, so a placement's
// scale gives (crown radius, height, crown radius). Near models have a trunk and a shaped crown; far ones are a
// few triangles of the same outline.
#pragma once

#include "content/models/model_data.h"
#include "content/world/world.h"

namespace kite::content {

enum class ModelDetail { Near, Far };

class TreeModel final {
public:
    static ModelData Tree(TreeKind kind, ModelDetail detail);
    // A low rounded clump of leaves, one metre tall and one metre in radius.
    static ModelData Bush(ModelDetail detail);
    // A tuft of reeds for wet ground, one metre tall over a metre across.
    static ModelData Reeds(ModelDetail detail);
};

}  // namespace kite::content
