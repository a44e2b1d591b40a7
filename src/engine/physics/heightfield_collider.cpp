/*
 * Repairs a grid of heights so that its sample count matches its dimensions and every height is
 * finite, then freezes it behind a shared pointer. The steps depend on their order: size first,
 * then values, then the range.
 */
#include "engine/physics/heightfield_collider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/assert.h"
#include "base/format.h"

namespace kite::engine {

HeightfieldCollider::HeightfieldCollider(HeightfieldColliderDef def)
    : Collider(ColliderShape::Heightfield, def.origin, def.isTrigger),
      cellSize_(CheckedSize(def.cellSize, 1.0f, minColliderSize, "cell size")) {
    std::vector<float> heights = std::move(def.heights);
    if (def.columns < 2 || def.rows < 2) {
        AddDefProblem("a grid of " + std::to_string(def.columns) + " x " + std::to_string(def.rows) +
                      " samples is too small; using a flat 2 x 2 grid");
        // The column and row members keep their initial 2 x 2, which these four samples match.
        heights.assign(4, 0.0f);
    } else {
        columns_ = def.columns;
        rows_ = def.rows;
        // Widened before multiplying, so a large grid does not overflow int.
        const size_t expected = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
        if (heights.size() != expected) {
            AddDefProblem(std::to_string(heights.size()) + " heights for " + std::to_string(expected) +
                          " samples; missing ones are 0, extra ones dropped");
            heights.resize(expected, 0.0f);
        }
    }
    int nonFinite = 0;
    for (float& height : heights) {
        if (!std::isfinite(height)) {
            height = 0.0f;
            ++nonFinite;
        }
    }
    if (nonFinite > 0) {
        AddDefProblem(std::to_string(nonFinite) + " of the heights are not numbers; using 0");
    }
    // There are at least four samples by now and none is NaN, so both iterators are valid and the
    // ordering is sound.
    const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    minHeight_ = *lowest;
    maxHeight_ = *highest;
    heights_ = std::make_shared<const std::vector<float>>(std::move(heights));
}

float HeightfieldCollider::HeightAt(int column, int row) const {
    KITE_ASSERT(column >= 0 && column < columns_ && row >= 0 && row < rows_);
    // Row by row: with 3 columns, column 1 of row 2 is sample 7.
    return (*heights_)[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
}

}  // namespace kite::engine
