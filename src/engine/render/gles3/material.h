// How a mesh's surface is drawn: its shading, texture, colour, blending and depth test.
#pragma once

#include "base/color.h"
#include "base/vector3.h"

namespace kite::engine::gles3 {

class Texture;

enum class ShadingModel {
    // Texture × vertex colour × material colour.
    Unlit,
    // The same, lit by the scene's sun and sky light through the vertex normals.
    Lit,
};

enum class BlendMode {
    // Replaces what is behind.
    Opaque,
    // Over what is behind, colours premultiplied by their alpha.
    Premultiplied,
};

struct Material {
    ShadingModel shading = ShadingModel::Unlit;
    // None draws with a white texel, so the colours alone show.
    const Texture* texture = nullptr;
    // Straight alpha; premultiplied when it is applied.
    base::Color color = base::Color::White();
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
};

// The light of Lit materials: a sun along a direction (pointing from the sun) and an even sky light.
struct Lighting {
    base::Vector3 sunDirection{0.3f, -0.8f, 0.5f};
    base::Color sunColor{0.85f, 0.82f, 0.75f, 1.0f};
    base::Color ambientColor{0.35f, 0.38f, 0.45f, 1.0f};
};

}  // namespace kite::engine::gles3
