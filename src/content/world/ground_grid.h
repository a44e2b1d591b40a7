// The ground class of every one-metre cell of a world.
#pragma once

#include <vector>

#include "base/vector2.h"
#include "content/world/ground_class.h"

namespace kite::content {

class GroundGrid final {
public:
    GroundGrid() = default;
    // Cell (i, j) is the square [origin.x + i, origin.x + i + 1) x [origin.y + j, origin.y + j + 1).
    GroundGrid(base::Vector2 origin, int width, int depth, GroundClass fill = GroundClass::OpenForest);

    base::Vector2 Origin() const { return origin_; }
    int Width() const { return width_; }
    int Depth() const { return depth_; }

    GroundClass CellClass(int i, int j) const;
    void SetCellClass(int i, int j, GroundClass ground);
    base::Vector2 CellCentre(int i, int j) const;
    // The cell holding (x, z); false outside the grid.
    bool CellOf(float x, float z, int& i, int& j) const;
    // The class at a point; open forest outside the grid.
    GroundClass ClassAt(float x, float z) const;

    // Row by row from the south-west corner: index j * Width() + i.
    const std::vector<GroundClass>& Cells() const { return cells_; }

private:
    base::Vector2 origin_;
    int width_ = 0;
    int depth_ = 0;
    std::vector<GroundClass> cells_;
};

}  // namespace kite::content
