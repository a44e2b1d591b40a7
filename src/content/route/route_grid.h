// The ground of a world as the route planner sees it: for every one-metre cell of the ground grid, whether a runner's
// body fits there, how fast the ground lets them run and the height they run at.
#pragma once

#include <cstdint>
#include <vector>

#include "base/vector2.h"
#include "content/world/world.h"

namespace kite::content {

struct RouteGridDef {
    // The runner's body: every obstacle is grown by it, so a cell is open when the body's middle can stand there.
    float runnerRadius = 0.4f;
    // Ground steeper than this between two cells can be neither climbed nor run down (the runner's slope limit).
    float slopeLimitDegrees = 45.0f;
    // Whether the ground's speed zones slow the runner. A beginner runs at full speed over every kind of ground,
    // so that runner's routes leave them out and go round obstacles alone.
    bool speedZones = true;
};

class RouteGrid final {
public:
    // Water, tree trunks, boulders, rock faces, buildings, ruins, fences and the mapped area's edge close the cells
    // they stand on; a bridge deck opens the water under it and carries the runner at its own height.
    explicit RouteGrid(const World& world, const RouteGridDef& def = {});

    base::Vector2 Origin() const { return origin_; }
    int Width() const { return width_; }
    int Depth() const { return depth_; }
    int Index(int i, int j) const { return j * width_ + i; }
    bool InGrid(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < depth_; }
    // The cell holding p; false outside the grid.
    bool CellOf(base::Vector2 p, int& i, int& j) const;
    base::Vector2 CellCentre(int i, int j) const;

    bool IsOpen(int i, int j) const { return open_[static_cast<size_t>(Index(i, j))] != 0; }
    // The factor by which the ground's speed zone scales the runner's speed; 1 where there is none, also on closed
    // cells.
    float SpeedFactor(int i, int j) const { return factor_[static_cast<size_t>(Index(i, j))]; }
    // The largest factor on the grid, which no route can beat.
    float FastestFactor() const { return fastestFactor_; }
    // The height a runner's feet are at in the cell's middle: the ground, or a bridge's deck.
    float Height(int i, int j) const { return height_[static_cast<size_t>(Index(i, j))]; }
    // Whether a runner can step from a cell to one of its eight neighbours: both open, a diagonal step not cutting a
    // closed corner, and the ground between them no steeper than the slope limit.
    bool CanStep(int i0, int j0, int i1, int j1) const;
    // Only the slope part of CanStep: the ground between two neighbouring cells is no steeper than the limit.
    bool WithinSlope(int i0, int j0, int i1, int j1) const;
    // The nearest open cell to p within reach metres, in a fixed order of search; false when there is none.
    bool NearestOpen(base::Vector2 p, float reach, int& i, int& j) const;

private:
    void Close(int i, int j) { open_[static_cast<size_t>(Index(i, j))] = 0; }
    // Closes every cell whose middle lies within radius of the disc's centre.
    void CloseDisc(base::Vector2 centre, float radius);
    void CloseSegment(base::Vector2 a, base::Vector2 b, float radius);
    // An oriented rectangle: half sizes along the axis and across it.
    void CloseBox(base::Vector2 centre, base::Vector2 axis, float halfLength, float halfWidth, float grow);

    base::Vector2 origin_;
    int width_ = 0;
    int depth_ = 0;
    float maxRise_ = 1.0f;
    float fastestFactor_ = 1.0f;
    std::vector<uint8_t> open_;
    std::vector<float> factor_;
    std::vector<float> height_;
};

}  // namespace kite::content
