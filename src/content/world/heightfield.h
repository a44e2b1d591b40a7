// The ground's height on a regular grid of samples one metre apart, the shape every part of the game reads.
#pragma once

#include <vector>

#include "base/vector2.h"

namespace kite::content {

class Heightfield final {
public:
    static constexpr float cellSize = 1.0f;

    Heightfield() = default;
    // Samples at origin + (i, j) metres for i < width (east, x) and j < depth (north, z); both at least 2.
    Heightfield(base::Vector2 origin, int width, int depth, float fill = 0.0f);

    base::Vector2 Origin() const { return origin_; }
    int Width() const { return width_; }
    int Depth() const { return depth_; }
    // The corner opposite the origin.
    base::Vector2 FarCorner() const;

    float CellHeight(int i, int j) const;
    void SetCellHeight(int i, int j, float height);
    void AddCellHeight(int i, int j, float delta);
    base::Vector2 SamplePosition(int i, int j) const;

    // Bilinear between the four samples around (x, z); outside the grid the nearest edge sample's value.
    float HeightAt(float x, float z) const;
    // Height change per metre east and north, from HeightAt one metre either side.
    base::Vector2 Gradient(float x, float z) const;
    bool Contains(float x, float z) const;

    // Sample indices covering [lo, hi], clamped to the grid; empty (iEnd <= iBegin) when the box misses it.
    struct Range {
        int iBegin = 0;
        int iEnd = 0;
        int jBegin = 0;
        int jEnd = 0;
    };
    Range SamplesIn(base::Vector2 lo, base::Vector2 hi) const;

    // Row by row from the south-west corner: index j * Width() + i.
    const std::vector<float>& Heights() const { return heights_; }

private:
    base::Vector2 origin_;
    int width_ = 0;
    int depth_ = 0;
    std::vector<float> heights_;
};

}  // namespace kite::content
