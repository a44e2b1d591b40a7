/*
 * Maps world points to one-metre ground cells over a flat row-by-row array. ClassAt goes through
 * CellOf, which decides what lies inside the grid, then reads by index. The index accessors assert
 * their range instead of answering for cells outside.
 */
#include "content/world/ground_grid.h"

#include <cmath>

#include "base/assert.h"

namespace kite::content {

GroundGrid::GroundGrid(base::Vector2 origin, int width, int depth, GroundClass fill)
    : origin_(origin), width_(width), depth_(depth) {
    KITE_ASSERT(width >= 1 && depth >= 1);
    cells_.assign(static_cast<size_t>(width) * static_cast<size_t>(depth), fill);
}

GroundClass GroundGrid::CellClass(int i, int j) const {
    KITE_ASSERT(i >= 0 && i < width_ && j >= 0 && j < depth_);
    return cells_[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)];
}

void GroundGrid::SetCellClass(int i, int j, GroundClass ground) {
    KITE_ASSERT(i >= 0 && i < width_ && j >= 0 && j < depth_);
    cells_[static_cast<size_t>(j) * static_cast<size_t>(width_) + static_cast<size_t>(i)] = ground;
}

base::Vector2 GroundGrid::CellCentre(int i, int j) const {
    return origin_ + base::Vector2(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
}

bool GroundGrid::CellOf(float x, float z, int& i, int& j) const {
    // Floor, not a plain cast: a point half a metre west of the origin gives -1 and is refused,
    // where truncation would put it in cell 0.
    const float fx = std::floor(x - origin_.x);
    const float fz = std::floor(z - origin_.y);
    // Negated so that a NaN coordinate is refused too; i and j are then left untouched.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(width_) && fz < static_cast<float>(depth_))) {
        return false;
    }
    i = static_cast<int>(fx);
    j = static_cast<int>(fz);
    return true;
}

GroundClass GroundGrid::ClassAt(float x, float z) const {
    int i = 0;
    int j = 0;
    if (!CellOf(x, z, i, j)) {
        return GroundClass::OpenForest;
    }
    return CellClass(i, j);
}

}  // namespace kite::content
