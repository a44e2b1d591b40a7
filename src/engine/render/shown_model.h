// Marks an object to be drawn with a model at its transform (position, rotation, scale).
#pragma once

#include <string>
#include <utility>

#include "base/mesh.h"
#include "engine/scene/component.h"

namespace kite::engine {

class ShownModel final : public Component {
public:
    ShownModel(std::string name, base::Mesh mesh) : name(std::move(name)), mesh(std::move(mesh)) {}

    // Models with the same name share one upload.
    std::string name;
    base::Mesh mesh;
    // Beyond this distance from the camera the model is not drawn.
    float maxDistance = 150.0f;
};

}  // namespace kite::engine
