// A terrain collider from a grid of heights: column c, row r lies at (c * cellSize, height, r * cellSize) from the
// grid's origin in the object's own axes, so columns run east along x and rows run north along z.
//
// Heightfields are always static: under a Rigidbody one still stays where its object's transform puts it.
#pragma once

#include <memory>
#include <vector>

#include "base/vector3.h"
#include "engine/physics/collider.h"

namespace kite::engine {

struct HeightfieldColliderDef {
    // Where sample (0, 0), the south-west corner, lies in the object's own axes.
    base::Vector3 origin;
    int columns = 0;
    int rows = 0;
    float cellSize = 1.0f;
    // Row by row from the south: heights[row * columns + column].
    std::vector<float> heights;
    bool isTrigger = false;
};

class HeightfieldCollider final : public Collider {
public:
    // Unusable data is replaced: a grid under 2 x 2 samples becomes a flat 2 x 2 grid at height 0; missing
    // heights are 0 and extra ones dropped; NaN or infinite heights are 0; a cell size that is not a number is 1,
    // one below minColliderSize is minColliderSize.
    explicit HeightfieldCollider(HeightfieldColliderDef def);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    float CellSize() const { return cellSize_; }
    float HeightAt(int column, int row) const;
    float MinHeight() const { return minHeight_; }
    float MaxHeight() const { return maxHeight_; }
    // Shared with the physics back end, which may keep the grid a little longer than the collider lives.
    const std::shared_ptr<const std::vector<float>>& Heights() const { return heights_; }

private:
    int columns_ = 2;
    int rows_ = 2;
    float cellSize_ = 1.0f;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::shared_ptr<const std::vector<float>> heights_;
};

}  // namespace kite::engine
