/*
 * Stores ground heights at the corners of one-metre squares and answers for points in between.
 * HeightAt does the interpolation and Gradient is built on it, so both accept points off the grid,
 * while the index accessors assert their range. SamplesIn turns a box in world coordinates into
 * index ranges that can be looped over without further checks.
 */
#include "content/world/heightfield.h"

#include <algorithm>
#include <cmath>

#include "base/assert.h"

namespace kite::content {

Heightfield::Heightfield(base::Vector2 origin, int width, int depth, float fill)
    : origin_(origin), width_(width), depth_(depth) {
    // HeightAt needs a neighbour on each axis, hence two samples at least. A field of width
    // samples spans width - 1 metres.
    KITE_ASSERT(width >= 2 && depth >= 2);
    heights_.assign(static_cast<size_t>(width) * static_cast<size_t>(depth), fill);
}

base::Vector2 Heightfield::FarCorner() const {
    return origin_ + base::Vector2(static_cast<float>(width_ - 1), static_cast<float>(depth_ - 1));
}

float Heightfield::CellHeight(int i, int j) const {
    KITE_ASSERT(i >= 0 && i < width_ && j >= 0 && j < depth_);
    return heights_[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)];
}

void Heightfield::SetCellHeight(int i, int j, float height) {
    KITE_ASSERT(i >= 0 && i < width_ && j >= 0 && j < depth_);
    heights_[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)] = height;
}

void Heightfield::AddCellHeight(int i, int j, float delta) {
    KITE_ASSERT(i >= 0 && i < width_ && j >= 0 && j < depth_);
    heights_[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)] += delta;
}

base::Vector2 Heightfield::SamplePosition(int i, int j) const {
    return origin_ + base::Vector2(static_cast<float>(i), static_cast<float>(j));
}

float Heightfield::HeightAt(float x, float z) const {
    if (heights_.empty()) {
        return 0.0f;
    }
    const float fx = std::clamp(x - origin_.x, 0.0f, static_cast<float>(width_ - 1));
    const float fz = std::clamp(z - origin_.y, 0.0f, static_cast<float>(depth_ - 1));
    // On the far edge the square before it is used with a fraction of 1, so i + 1 stays in the
    // grid: with 10 samples, fx = 9 gives i = 8 and tx = 1.
    const int i = std::min(static_cast<int>(fx), width_ - 2);
    const int j = std::min(static_cast<int>(fz), depth_ - 2);
    const float tx = fx - static_cast<float>(i);
    const float tz = fz - static_cast<float>(j);
    const float h00 = CellHeight(i, j);
    const float h10 = CellHeight(i + 1, j);
    const float h01 = CellHeight(i, j + 1);
    const float h11 = CellHeight(i + 1, j + 1);
    const float south = h00 + (h10 - h00) * tx;
    const float north = h01 + (h11 - h01) * tx;
    return south + (north - south) * tz;
}

base::Vector2 Heightfield::Gradient(float x, float z) const {
    // On the border the outer point clamps to the edge, so the result there is half the slope
    // found one metre inward.
    return {(HeightAt(x + 1.0f, z) - HeightAt(x - 1.0f, z)) * 0.5f,
            (HeightAt(x, z + 1.0f) - HeightAt(x, z - 1.0f)) * 0.5f};
}

bool Heightfield::Contains(float x, float z) const {
    const base::Vector2 far = FarCorner();
    // The far edges count as inside, since samples lie on them. A default field has its far corner
    // a metre before its origin and so contains nothing.
    return x >= origin_.x && z >= origin_.y && x <= far.x && z <= far.y;
}

Heightfield::Range Heightfield::SamplesIn(base::Vector2 lo, base::Vector2 hi) const {
    Range range;
    // Ceil at the low end and floor plus one at the high end keep just the samples inside the box,
    // edges included: 2.3 to 5.0 gives 3 up to but not including 6.
    range.iBegin = std::max(0, static_cast<int>(std::ceil(lo.x - origin_.x)));
    range.jBegin = std::max(0, static_cast<int>(std::ceil(lo.y - origin_.y)));
    range.iEnd = std::min(width_, static_cast<int>(std::floor(hi.x - origin_.x)) + 1);
    range.jEnd = std::min(depth_, static_cast<int>(std::floor(hi.y - origin_.y)) + 1);
    return range;
}

}  // namespace kite::content
