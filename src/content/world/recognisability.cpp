/*
 * Finds the feature a control stands on and measures on the finished world how clearly it shows.
 * SeeControl picks the feature, Measure chooses the tests for its symbol, and each test adds a
 * value with its bound to the sighting. The sighting then answers from that list alone: whether it
 * passes, its worst measure, its margin and a line of text. Heights and objects are read from the
 * world itself, so it must be stamped and corrected before the call.
 */
#include "content/world/recognisability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/world/feature_stamper.h"
#include "content/world/shape_math.h"

namespace kite::content {

namespace {

// A control counts as on a feature within this reach of its outline, as the course tests hold it.
constexpr float controlReach = 3.0f;
constexpr int raySamples = 24;

FeatureMeasure AtLeast(const char* what, float value, float bound) {
    return {what, value, bound, false};
}

FeatureMeasure AtMost(const char* what, float value, float bound) {
    return {what, value, bound, true};
}

struct Ground {
    const Heightfield& heights;

    float At(base::Vector2 p) const { return heights.HeightAt(p.x, p.y); }

    // The lowest (or highest) ground along the line from a + d * t0 to a + d * t1, every half metre.
    float Lowest(base::Vector2 a, base::Vector2 d, float t0, float t1) const {
        // This start value comes back unchanged when t0 lies beyond t1. The far end is sampled
        // only when the length is a multiple of half a metre.
        float lowest = 1e30f;
        for (float t = t0; t <= t1; t += 0.5f) {
            lowest = std::min(lowest, At(a + d * t));
        }
        return lowest;
    }
    float Highest(base::Vector2 a, base::Vector2 d, float t0, float t1) const {
        float highest = -1e30f;
        for (float t = t0; t <= t1; t += 0.5f) {
            highest = std::max(highest, At(a + d * t));
        }
        return highest;
    }

    float RingMean(base::Vector2 centre, float radius) const {
        float sum = 0.0f;
        for (int k = 0; k < raySamples; ++k) {
            // On an even slope the high and low sides of the ring cancel, leaving the height of
            // the plane at the centre. A knoll on a hillside is thus measured by its own rise
            // alone.
            sum += At(centre + HeadingDirection(360.0f * static_cast<float>(k) / raySamples) * radius);
        }
        return sum / raySamples;
    }

    // The fall per metre of the plane that best fits the ground on a ring.
    float RingSlope(base::Vector2 centre, float radius) const {
        base::Vector2 sum;
        for (int k = 0; k < raySamples; ++k) {
            const base::Vector2 d = HeadingDirection(360.0f * static_cast<float>(k) / raySamples);
            sum = sum + d * At(centre + d * radius);
        }
        // Summing direction times height cancels the constant part and leaves half the sample
        // count times radius times slope. With 24 samples, a radius of 10 and a slope of 0.2 the
        // sum is 24, and 2 / 240 of it gives 0.2 back.
        return (sum * (2.0f / (raySamples * radius))).Magnitude();
    }
};

// Across the line through p along the feature's axis: how far the middle stands above (a spur) or below (a
// re-entrant) the lower of its two sides, within one and a half half widths.
float SideRelief(const Ground& g, const Feature& f, base::Vector2 p, bool raised) {
    const base::Vector2 across = RightOf(f.axis);
    // At least 2 m, so that on a narrow feature the half-metre samples still cover a middle and
    // two sides.
    const float w = std::max(f.halfWidth, 2.0f);
    if (raised) {
        const float crest = g.Highest(p, across, -0.5f * w, 0.5f * w);
        const float left = g.Lowest(p, across, -1.5f * w, -0.5f * w);
        const float right = g.Lowest(p, across, 0.5f * w, 1.5f * w);
        // The side that falls less decides, so both must drop away: a crest of 12 with side lows
        // of 8 and 11 gives 1. An even slope gives about 0, because its uphill side starts as high
        // as the crest.
        return crest - std::max(left, right);
    }
    const float floor = g.Lowest(p, across, -0.5f * w, 0.5f * w);
    const float left = g.Highest(p, across, -1.5f * w, -0.5f * w);
    const float right = g.Highest(p, across, 0.5f * w, 1.5f * w);
    // The mirror case: the lower of the two banks decides, so a hollow open on one side gets
    // little relief.
    return std::min(left, right) - floor;
}

void Depression(const Ground& g, const Feature& f, std::vector<FeatureMeasure>& out) {
    const base::Vector2 c{f.position.x, f.position.z};
    const float radius = std::max(f.halfLength, f.halfWidth);
    // The bottom is sought near the centre on an east-west line only, not over the whole floor.
    const float bottom = g.Lowest(c, {1.0f, 0.0f}, -0.3f * radius, 0.3f * radius);
    // Water poured in would spill over the lowest of the highest points met on the way out.
    float spill = 1e30f;
    float wall = 0.0f;
    for (int k = 0; k < raySamples; ++k) {
        const base::Vector2 d = HeadingDirection(360.0f * static_cast<float>(k) / raySamples);
        // Each ray gives the highest ground on its way out and the lowest of these is the rim:
        // rays peaking at 12 and 11 over a bottom at 9 make the depth 2.
        spill = std::min(spill, g.Highest(c, d, 0.0f, 1.8f * radius));
        float steepest = 0.0f;
        for (float r = 0.0f; r < 1.4f * radius; r += 1.0f) {
            // The points are one metre apart, so the rise is already a slope. A ray that only
            // falls adds 0, and the wall is the mean over all rays, so one steep side cannot carry
            // the rest.
            steepest = std::max(steepest, g.At(c + d * (r + 1.0f)) - g.At(c + d * r));
        }
        wall += steepest / raySamples;
    }
    out.push_back(AtLeast("depth", spill - bottom, leastDepressionDepth));
    out.push_back(AtLeast("wall slope", wall, leastDepressionWall));
    // Taken at twice the radius, so that it reads the hillside around the hollow and not the
    // hollow's own walls.
    out.push_back(AtMost("slope around", g.RingSlope(c, 2.0f * radius), steepestDepressionSetting));
}

void Saddle(const Ground& g, const Feature& f, base::Vector2 p, std::vector<FeatureMeasure>& out) {
    const float here = g.At(p);
    const float l = f.halfLength;
    // The lower of the two tops counts, and below the higher of the two side lows, so ground that
    // rises or falls on one side only does not pass as a saddle. Heights are compared with the
    // control's own spot, not the feature's centre.
    const float rise = std::min(g.Highest(p, f.axis, 0.2f * l, 1.2f * l), g.Highest(p, -f.axis, 0.2f * l, 1.2f * l));
    const base::Vector2 across = RightOf(f.axis);
    const float w = f.halfWidth;
    const float fall = std::max(g.Lowest(p, across, 0.5f * w, 2.0f * w), g.Lowest(p, -across, 0.5f * w, 2.0f * w));
    out.push_back(AtLeast("rise to the tops", rise - here, leastSaddleRise));
    out.push_back(AtLeast("fall to the sides", here - fall, leastSaddleFall));
}

// The step at the control's place along the face, less what the slope around it falls over the same width.
float CliffDrop(const Ground& g, const Feature& f, base::Vector2 p) {
    const base::Vector2 c{f.position.x, f.position.z};
    const float along = base::Vector2::Dot(p - c, f.axis);
    // The control is moved onto the face line and held between its ends, so one standing off the
    // cliff is measured at the nearest point of the face.
    const base::Vector2 foot = c + f.axis * std::clamp(along, -f.halfLength, f.halfLength);
    const base::Vector2 out = RightOf(f.axis);
    constexpr float near = 3.0f;
    constexpr float far = 8.0f;
    // The right of the axis is the low side; a face that drops to the left gives a negative step.
    const float step = g.At(foot - out * near) - g.At(foot + out * near);
    const float slope =
        (g.At(foot - out * far) - g.At(foot - out * near) + g.At(foot + out * near) - g.At(foot + out * far)) /
        (2.0f * (far - near));
    // A 3 m cliff on a slope of 0.2 shows a step of 4.2 across 6 m. The slope accounts for 1.2 of
    // it, which leaves 3.
    return step - slope * 2.0f * near;
}

float BoulderHeight(const World& world, const Feature& f) {
    float height = 0.0f;
    for (const Boulder& b : world.boulders) {
        if ((base::Vector2(b.position.x, b.position.z) - base::Vector2(f.position.x, f.position.z)).Magnitude() <
            f.halfLength) {
            height = std::max(height, b.height);
        }
    }
    // Stays 0 when no boulder lies within reach, which fails the bound.
    return height;
}

// The tree's height over the tallest other tree within 30 m (a tree with none around counts its height over a
// metre-high shrub), and how far the nearest other tree stands.
void DistinctiveTree(const World& world, const Feature& f, std::vector<FeatureMeasure>& out) {
    const base::Vector2 c{f.position.x, f.position.z};
    float own = 0.0f;
    float tallestAround = 1.0f;
    float nearest = 1e9f;
    for (const Tree& tree : world.trees) {
        const float d = (base::Vector2(tree.position.x, tree.position.z) - c).Magnitude();
        // A tree within a centimetre of the feature's position is taken as the tree itself. If
        // none stands there its height stays 0 and the lead fails.
        if (d < 0.01f) {
            own = std::max(own, tree.height);
        } else if (d < 30.0f) {
            tallestAround = std::max(tallestAround, tree.height);
            // Trees 30 m away or more are ignored, so nearest keeps its huge start value and the
            // opening passes.
            nearest = std::min(nearest, d);
        }
    }
    out.push_back(AtLeast("height over the trees around", own / tallestAround, leastDistinctiveTreeLead));
    out.push_back(AtLeast("open ground around it", nearest, leastDistinctiveTreeOpening));
}

void Measure(const World& world, const Feature& f, base::Vector2 p, std::vector<FeatureMeasure>& out) {
    const Ground g{world.heights};
    const base::Vector2 c{f.position.x, f.position.z};
    const float radius = std::max(f.halfLength, f.halfWidth);
    switch (f.symbol) {
        case Symbol::Spur:
            out.push_back(AtLeast("side relief", SideRelief(g, f, p, true), leastSideRelief));
            break;
        case Symbol::ReEntrant:
            out.push_back(AtLeast("side relief", SideRelief(g, f, p, false), leastSideRelief));
            break;
        case Symbol::Depression:
            Depression(g, f, out);
            break;
        case Symbol::Saddle:
            Saddle(g, f, p, out);
            break;
        case Symbol::Cliff:
            out.push_back(AtLeast("drop", CliffDrop(g, f, p), leastCliffDrop));
            break;
        case Symbol::Knoll:
            out.push_back(AtLeast("height", g.At(c) - g.RingMean(c, 1.3f * radius), leastKnollHeight));
            break;
        case Symbol::Boulder:
            out.push_back(AtLeast("height", BoulderHeight(world, f), leastBoulderHeight));
            break;
        case Symbol::DistinctiveTree:
            DistinctiveTree(world, f, out);
            break;
        // Other symbols get no measures, and a control on such a feature passes by being there.
        default:
            break;
    }
}

std::string Number(float value) {
    char text[32] = {};
    // The text is cut to the buffer and still terminated if a huge value needs more room.
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

float FeatureMeasure::Margin() const {
    if (atMost) {
        // A ratio puts measures of different units on one scale: a slope of 0.1 against at most
        // 0.25 gives 2.5, a relief of 1.4 against at least 2.0 gives 0.7. Zero or less under an
        // upper bound cannot fail, hence the huge margin.
        return value > 0.0f ? bound / value : 1e9f;
    }
    return bound > 0.0f ? value / bound : 1e9f;
}

std::string FeatureMeasure::Text() const {
    return what + " " + Number(value) + (atMost ? ", needs at most " : ", needs at least ") + Number(bound);
}

bool ControlSighting::Passes() const {
    // The name has to be tested, since all_of is true for an empty list and a control with no
    // feature would pass.
    return !feature.empty() &&
           std::all_of(measures.begin(), measures.end(), [](const FeatureMeasure& m) { return m.Passes(); });
}

const FeatureMeasure* ControlSighting::Worst() const {
    const auto worst =
        std::min_element(measures.begin(), measures.end(),
                         [](const FeatureMeasure& a, const FeatureMeasure& b) { return a.Margin() < b.Margin(); });
    // Points into measures, so it is good only while the sighting lives and its list is unchanged.
    return worst == measures.end() ? nullptr : &*worst;
}

float ControlSighting::Margin() const {
    if (feature.empty()) {
        return 0.0f;
    }
    const FeatureMeasure* worst = Worst();
    return worst == nullptr ? 1e9f : worst->Margin();
}

std::string ControlSighting::Text() const {
    const std::string where = "(" + Number(position.x) + ", " + Number(position.y) + ")";
    if (feature.empty()) {
        return std::string(SymbolName(symbol)) + " control at " + where + ": no " + std::string(SymbolName(symbol)) +
               " there";
    }
    const FeatureMeasure* worst = Worst();
    return feature + " at " + where + ": " + (worst == nullptr ? std::string("nothing to measure") : worst->Text());
}

ControlSighting SeeControl(const World& world, base::Vector2 p, Symbol symbol) {
    ControlSighting sighting;
    sighting.position = p;
    sighting.symbol = symbol;
    const Symbol stands = FeatureSymbolOf(symbol);
    const Feature* nearest = nullptr;
    float nearestDistance = 1e30f;
    for (const Feature& f : world.features) {
        // Features are matched by the symbol FeatureSymbolOf returns, which may differ from the
        // control's own.
        if (f.symbol != stands || !f.Covers(p, controlReach)) {
            continue;
        }
        const float d = (base::Vector2(f.position.x, f.position.z) - p).SqrMagnitude();
        // Among several that cover the point, the one with the nearest centre wins, and on a tie
        // the earlier in the list.
        if (d < nearestDistance) {
            nearest = &f;
            nearestDistance = d;
        }
    }
    if (nearest == nullptr) {
        return sighting;
    }
    // An empty name means that nothing was found, so features need names to be seen here.
    sighting.feature = nearest->name;
    Measure(world, *nearest, p, sighting.measures);
    return sighting;
}

}  // namespace kite::content
