// Rock at unit size: a boulder one metre in radius and one metre tall, its lower part sunk into the ground.
#pragma once

#include "base/mesh.h"
#include "content/models/tree_model.h"

namespace kite::content {

class RockModel final {
public:
    static base::Mesh Boulder(ModelDetail detail);
};

}  // namespace kite::content
