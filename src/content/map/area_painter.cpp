/*
 * Colours a picture from a grid of ground classes in two stages. Tracks and water are first
 * replaced by neighbouring cover, so the painting stage meets only cover classes. Each pixel then
 * weighs the sixteen cells around it, adds the weights up by class and mixes the colours of the
 * two heaviest. Marsh is the one class whose colour depends on the pixel row, because its hatching
 * is worked out once for the whole picture.
 */
#include "content/map/area_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "content/map/map_style.h"

namespace kite::content {

namespace {

namespace style = map_style;

// The classes left out are those the fill replaces; a class added to the enum counts as cover
// unless it is named here.
bool IsCover(GroundClass ground) {
    return ground != GroundClass::Path && ground != GroundClass::Road && ground != GroundClass::Water;
}

struct Rgb {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
};

Rgb ToRgb(base::Color c) {
    return {c.r, c.g, c.b};
}

// Gives a at t = 0 and b at t = 1; t is not clamped here, so callers keep it in that range.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Packs a pixel with alpha at full, so Cairo's premultiplied colour equals the plain one. Channels
// are clamped before rounding, so none can spill into its neighbour: 0.5 becomes 128.
uint32_t Word(Rgb c) {
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return 0xFF000000u | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

Rgb CoverColour(GroundClass ground) {
    switch (ground) {
        case GroundClass::SlowRun:
            return ToRgb(style::greenSlow);
        case GroundClass::Walk:
            return ToRgb(style::greenWalk);
        case GroundClass::Fight:
            return ToRgb(style::greenFull);
        case GroundClass::OpenLand:
            return ToRgb(style::yellow);
        case GroundClass::RoughOpen:
            return ToRgb(style::yellowHalf);
        case GroundClass::OpenForest:
        case GroundClass::Marsh:
        case GroundClass::Water:
        case GroundClass::Path:
        case GroundClass::Road:
            break;
    }
    return ToRgb(style::paper);
}

// Cubic B-spline weights of the four samples around a point t of the way from the second to the third.
std::array<float, 4> SplineWeights(float t) {
    // The weights sum to 1 for t from 0 to 1. At t = 0 they are 1/6, 4/6, 1/6 and 0; at t = 0.5
    // they are 1/48, 23/48, 23/48 and 1/48.
    const float s = 1.0f - t;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return {s * s * s / 6.0f, (3.0f * t3 - 6.0f * t2 + 4.0f) / 6.0f, (-3.0f * t3 + 3.0f * t2 + 3.0f * t + 1.0f) / 6.0f,
            t3 / 6.0f};
}

}  // namespace

// The result keeps the grid's layout, cell (i, j) at j * width + i, and holds no path, road or
// water.
std::vector<GroundClass> CoverUnderTracksAndWater(const GroundGrid& ground) {
    std::vector<GroundClass> cover = ground.Cells();
    const int w = ground.Width();
    const int d = ground.Depth();
    // Breadth first from the cover cells bordering a track or water, one ring of cells after another, so each filled
    // cell takes the cover nearest to it; neighbours are visited in a fixed order.
    std::vector<int> frontier;
    // Marks cells whose cover is settled: real cover from the start, filled cells from the moment
    // they are reached.
    std::vector<uint8_t> known(cover.size(), 0);
    for (size_t k = 0; k < cover.size(); ++k) {
        known[k] = IsCover(cover[k]) ? 1 : 0;
    }
    const int di[4] = {-1, 1, 0, 0};
    const int dj[4] = {0, 0, -1, 1};
    for (int j = 0; j < d; ++j) {
        for (int i = 0; i < w; ++i) {
            const size_t k = static_cast<size_t>(j) * static_cast<size_t>(w) + i;
            if (known[k] == 0) {
                continue;
            }
            for (int n = 0; n < 4; ++n) {
                const int a = i + di[n];
                const int b = j + dj[n];
                if (a >= 0 && b >= 0 && a < w && b < d &&
                    known[static_cast<size_t>(b) * static_cast<size_t>(w) + a] == 0) {
                    frontier.push_back(static_cast<int>(k));
                    // One unsettled neighbour is enough; stopping here keeps a cell from entering
                    // the frontier twice.
                    break;
                }
            }
        }
    }
    std::vector<int> next;
    while (!frontier.empty()) {
        next.clear();
        for (const int k : frontier) {
            const int i = k % w;
            const int j = k / w;
            for (int n = 0; n < 4; ++n) {
                const int a = i + di[n];
                const int b = j + dj[n];
                if (a < 0 || b < 0 || a >= w || b >= d) {
                    continue;
                }
                const size_t q = static_cast<size_t>(b) * static_cast<size_t>(w) + a;
                if (known[q] == 0) {
                    // Settling the cell at once means it is queued only once, and the first to
                    // reach it wins a tie. In a row of forest, three path cells and open land, the
                    // outer path cells take forest and open land, then the middle one takes
                    // forest, whose side is earlier in the frontier.
                    known[q] = 1;
                    cover[q] = cover[static_cast<size_t>(k)];
                    next.push_back(static_cast<int>(q));
                }
            }
        }
        frontier.swap(next);
    }
    // A world of nothing but water and tracks: forest under all of it.
    for (size_t k = 0; k < cover.size(); ++k) {
        if (known[k] == 0) {
            cover[k] = GroundClass::OpenForest;
        }
    }
    return cover;
}

void PaintAreas(const GroundGrid& ground, const MapFrame& frame, unsigned char* pixels, int stride) {
    const std::vector<GroundClass> cover = CoverUnderTracksAndWater(ground);
    const int w = ground.Width();
    const int d = ground.Depth();
    // Beyond the grid the nearest border cell repeats, so the four-by-four block can be read at
    // the edges and outside them.
    const auto classAt = [&](int i, int j) {
        i = std::clamp(i, 0, w - 1);
        j = std::clamp(j, 0, d - 1);
        return cover[static_cast<size_t>(j) * static_cast<size_t>(w) + i];
    };
    const float pitch = static_cast<float>(frame.Mm(style::marshLinePitch));
    const float lineHalf = static_cast<float>(frame.Mm(style::marshLineWidth)) * 0.5f;
    const Rgb marshBlue = ToRgb(style::blue);
    // Marshes are open: a few trees a hectare, as rough open land has.
    const Rgb marshGround = ToRgb(style::yellowHalf);
    // How much of a pixel row a marsh line covers: the rows run east-west, one every pitch from the picture's top.
    std::vector<float> marshRow(static_cast<size_t>(frame.height), 0.0f);
    for (int y = 0; y < frame.height; ++y) {
        const float top = static_cast<float>(y);
        // Takes the line centre nearest to the row's middle, then the overlap of row and line.
        // With a pitch of 8 and a width of 1 pixel, the line at 8 covers half of row 7 and half of
        // row 8. Rows clear of it give a negative overlap, which the clamp makes 0.
        const float centre = std::round((top + 0.5f) / pitch) * pitch;
        const float overlap = std::min(top + 1.0f, centre + lineHalf) - std::max(top, centre - lineHalf);
        marshRow[static_cast<size_t>(y)] = std::clamp(overlap, 0.0f, 1.0f);
    }
    // The blend of the two strongest classes turns over within about a pixel.
    const float edgeSharpness = 2.0f * 3.0f / frame.pixelsPerMetre;
    const base::Vector2 o = ground.Origin();
    for (int y = 0; y < frame.height; ++y) {
        // The stride counts bytes, so the offset is added before the cast to 32-bit pixels;
        // widening y first keeps the product from overflowing an int.
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        const Rgb marsh = Mix(marshGround, marshBlue, marshRow[static_cast<size_t>(y)]);
        const auto colourOf = [&](GroundClass ground) {
            return ground == GroundClass::Marsh ? marsh : CoverColour(ground);
        };
        const base::Vector2 left = frame.ToWorld({0.5f, static_cast<float>(y) + 0.5f});
        // Cell centres lie half a metre in from the grid's corner.
        const float v = left.y - o.y - 0.5f;
        // Rounding down, not towards zero, keeps the fraction between 0 and 1 before the first
        // cell centre: -0.3 gives cell -1 and fraction 0.7.
        const int j0 = static_cast<int>(std::floor(v));
        const std::array<float, 4> wz = SplineWeights(v - static_cast<float>(j0));
        for (int x = 0; x < frame.width; ++x) {
            const float u = left.x + static_cast<float>(x) / frame.pixelsPerMetre - o.x - 0.5f;
            const int i0 = static_cast<int>(std::floor(u));
            // Sixteen slots suffice even if each cell of the block had its own class.
            GroundClass seen[16];
            float weight[16];
            int distinct = 0;
            const GroundClass first = classAt(i0 - 1, j0 - 1);
            bool uniform = true;
            for (int b = 0; b < 4 && uniform; ++b) {
                for (int a = 0; a < 4; ++a) {
                    if (classAt(i0 - 1 + a, j0 - 1 + b) != first) {
                        uniform = false;
                        break;
                    }
                }
            }
            // With a single class the blend would mix a colour with itself, so the weights can be
            // skipped without changing the pixel.
            if (uniform) {
                row[x] = Word(colourOf(first));
                continue;
            }
            const std::array<float, 4> wx = SplineWeights(u - static_cast<float>(i0));
            for (int b = 0; b < 4; ++b) {
                for (int a = 0; a < 4; ++a) {
                    const GroundClass c = classAt(i0 - 1 + a, j0 - 1 + b);
                    const float share = wx[static_cast<size_t>(a)] * wz[static_cast<size_t>(b)];
                    int slot = 0;
                    while (slot < distinct && seen[slot] != c) {
                        ++slot;
                    }
                    if (slot == distinct) {
                        seen[distinct] = c;
                        weight[distinct] = 0.0f;
                        ++distinct;
                    }
                    weight[slot] += share;
                }
            }
            int best = 0;
            int second = -1;
            // Finds the two heaviest classes in one pass. A new best hands its old place to
            // second, and on a tie the class met first stays best.
            for (int s = 1; s < distinct; ++s) {
                if (weight[s] > weight[best]) {
                    second = best;
                    best = s;
                } else if (second < 0 || weight[s] > weight[second]) {
                    second = s;
                }
            }
            const float lead = weight[best] - (second >= 0 ? weight[second] : 0.0f);
            // The lead is never negative, so t starts at 0.5. Where two classes weigh the same the
            // pixel is an even mix, and the colour does not jump as winner and runner change
            // places.
            const float t = std::clamp(0.5f + lead * edgeSharpness, 0.0f, 1.0f);
            const Rgb winner = colourOf(seen[best]);
            const Rgb runner = second >= 0 ? colourOf(seen[second]) : winner;
            row[x] = Word(Mix(runner, winner, t));
        }
    }
}

}  // namespace kite::content
