/*
 * Smooths, thins and measures point lists that stand for open lines or closed rings. A ring is
 * stored without repeating its first point, so the functions that treat a list as closed supply
 * the closing edge themselves, by wrapping the index or adding the last stretch. SmoothLine and
 * ThinLine change the caller's list in place, while the others read it and return a value. Short
 * or empty lists are handled at the top of a function or by loops that do not run.
 */
#include "content/map/map_lines.h"

#include <algorithm>
#include <cmath>

namespace kite::content {

void SmoothLine(std::vector<base::Vector2>& points, bool closed, int passes, float middle) {
    const size_t n = points.size();
    if (n < 3) {
        return;
    }
    std::vector<base::Vector2> next(points);
    const float sum = middle + 2.0f;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t k = 0; k < n; ++k) {
            // The ends of an open line are copied into the buffer as well, because the swap below
            // makes that buffer the line.
            if (!closed && (k == 0 || k + 1 == n)) {
                next[k] = points[k];
                continue;
            }
            // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at k
            // = 0, where the neighbour is the last point.
            const base::Vector2 before = points[(k + n - 1) % n];
            const base::Vector2 after = points[(k + 1) % n];
            next[k] = (before + points[k] * middle + after) / sum;
        }
        // Each pass reads only the finished result of the pass before; writing into the same list
        // would mix smoothed and unsmoothed neighbours.
        points.swap(next);
    }
}

void ThinLine(std::vector<base::Vector2>& points, bool closed, float spacing) {
    const size_t n = points.size();
    if (n < 3) {
        return;
    }
    const float limit = spacing * spacing;
    // Compacted in place: points[0, kept) are the points kept so far.
    size_t kept = 1;
    for (size_t k = 1; k + 1 < n; ++k) {
        // Squared distances are compared, which saves a root. With spacing 2 and points at x = 0,
        // 1, 2, 3 this keeps 0 and 2; the last point, 3, is decided below: kept on an open line,
        // dropped on a ring.
        if ((points[k] - points[kept - 1]).SqrMagnitude() >= limit) {
            points[kept++] = points[k];
        }
    }
    if (!closed || (points[n - 1] - points[kept - 1]).SqrMagnitude() >= limit) {
        points[kept++] = points[n - 1];
    }
    points.resize(kept);
}

float LineLength(const std::vector<base::Vector2>& points, bool closed) {
    float length = 0.0f;
    for (size_t k = 1; k < points.size(); ++k) {
        length += (points[k] - points[k - 1]).Magnitude();
    }
    // With two points the closing edge would count the same stretch twice.
    if (closed && points.size() > 2) {
        length += (points.front() - points.back()).Magnitude();
    }
    return length;
}

LineExtent MeasureExtent(const std::vector<base::Vector2>& points) {
    LineExtent extent;
    if (points.empty()) {
        return extent;
    }
    base::Vector2 mean;
    for (const base::Vector2 p : points) {
        mean += p;
    }
    mean /= static_cast<float>(points.size());
    float xx = 0.0f;
    float xz = 0.0f;
    float zz = 0.0f;
    for (const base::Vector2 p : points) {
        const base::Vector2 d = p - mean;
        // Sums of squares and products about the mean; dividing them by the count would not change
        // the angle, which depends on their ratio alone.
        xx += d.x * d.x;
        xz += d.x * d.y;
        zz += d.y * d.y;
    }
    // The principal axis of the points' spread.
    const float angle = 0.5f * std::atan2(2.0f * xz, xx - zz);
    const base::Vector2 axis{std::cos(angle), std::sin(angle)};
    const base::Vector2 across{-axis.y, axis.x};
    float loA = 1e30f;
    float hiA = -1e30f;
    float loB = 1e30f;
    float hiB = -1e30f;
    for (const base::Vector2 p : points) {
        const base::Vector2 d = p - mean;
        const float a = base::Vector2::Dot(d, axis);
        const float b = base::Vector2::Dot(d, across);
        loA = std::min(loA, a);
        hiA = std::max(hiA, a);
        loB = std::min(loB, b);
        hiB = std::max(hiB, b);
    }
    extent.axis = axis;
    extent.length = hiA - loA;
    extent.width = hiB - loB;
    // The box's centre is the middle of the extremes, not the mean, which leans towards wherever
    // the points lie densest. The offsets are along the two axes, so they are turned back into
    // world directions here.
    extent.centre = mean + axis * ((loA + hiA) * 0.5f) + across * ((loB + hiB) * 0.5f);
    return extent;
}

base::Vector2 RingCentroid(const std::vector<base::Vector2>& ring) {
    if (ring.empty()) {
        return {};
    }
    // Relative to the first point, which keeps the sums small and exact enough.
    const base::Vector2 o = ring.front();
    float area = 0.0f;
    base::Vector2 sum;
    for (size_t k = 0; k < ring.size(); ++k) {
        const base::Vector2 a = ring[k] - o;
        const base::Vector2 b = ring[(k + 1) % ring.size()] - o;
        const float cross = a.x * b.y - b.x * a.y;
        area += cross;
        sum += (a + b) * cross;
    }
    // A ring that encloses next to nothing, such as points on one line, would divide by almost
    // zero below; the plain mean of its points serves instead.
    if (std::fabs(area) < 1e-6f) {
        base::Vector2 mean;
        for (const base::Vector2 p : ring) {
            mean += p;
        }
        return mean / static_cast<float>(ring.size());
    }
    // The cross products add up to twice the signed area, so the usual divisor of six areas
    // becomes three times this sum. Its sign cancels against that of the weighted sum, so either
    // winding gives the same point.
    return o + sum / (3.0f * area);
}

bool InsideRing(const std::vector<base::Vector2>& ring, base::Vector2 p) {
    if (ring.size() < 3) {
        return false;
    }
    bool inside = false;
    // m trails k by one and starts at the last point, so the closing edge is tested first.
    for (size_t k = 0, m = ring.size() - 1; k < ring.size(); m = k++) {
        const base::Vector2 a = ring[k];
        const base::Vector2 b = ring[m];
        // The first test is true only if the edge's ends lie on different sides of p's height, so
        // a horizontal edge never reaches the division. Counting a height equal to p.y as not
        // above makes a corner shared by two edges count consistently.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace kite::content
