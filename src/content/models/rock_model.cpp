#include "content/models/rock_model.h"

#include "content/models/model_builder.h"

namespace kite::content {

base::Mesh RockModel::Boulder(ModelDetail detail) {
    ModelBuilder builder;
    const bool near = detail == ModelDetail::Near;
    // Centred a little below the ground so the stone sits in it rather than on it.
    builder.AddEllipsoid({0.0f, 0.15f, 0.0f}, {1.0f, 0.85f, 0.9f}, near ? 5 : 3, near ? 8 : 5,
                         base::Color::FromRgb8(128, 124, 116), near ? 0.3f : 0.15f, 11);
    return builder.Take();
}

}  // namespace kite::content
