// The rules a course planner keeps on the ground of a map: controls far enough apart, circles that neither overlap
// nor sit on another leg, one feature of the described kind in each circle, and the start and the finish clear of
// the circles. Each rule is measured, not only passed or failed, so a course's tightest place can be shown.
#pragma once

#include <string>
#include <vector>

#include "base/vector2.h"
#include "content/map/relief_map.h"
#include "content/world/feature.h"
#include "content/world/world.h"

namespace kite::content {

// Ground metres of the overprint as the map draws it: a control circle's radius, the start triangle's corner and the
// finish's outer circle, each from its centre.
float ControlCircleRadius();
float StartTriangleReach();
float FinishCircleReach();

// Any two controls of a course at least this far apart, and two on features of the same kind at least the second.
inline constexpr float controlsApart = 30.0f;
inline constexpr float similarFeaturesApart = 60.0f;

// A course on the ground: where the start, the controls and the finish stand (x, z), and each control's description
// symbol.
struct CourseSetting {
    base::Vector2 start;
    std::vector<base::Vector2> controls;
    std::vector<Symbol> symbols;
    base::Vector2 finish;
};

// Worst first when two findings break their rules equally.
enum class CourseRule {
    DescribedFeature,
    ControlsApart,
    SimilarFeaturesApart,
    CirclesOverlap,
    LegThroughCircle,
    StartClear,
    FinishClear,
};

// "controls apart", "leg through circle", ...
std::string RuleName(CourseRule rule);

// One measurement of one rule. Distances are metres; the described feature's rule counts features (measured is the
// number of features of the control's kind in its circle, and it holds at exactly one, drawn as its symbol says).
struct RuleFinding {
    CourseRule rule = CourseRule::ControlsApart;
    // The control the finding is about, counted from 1.
    int control = 0;
    float measured = 0.0f;
    float required = 0.0f;
    bool broken = false;
    // What was measured, in words: "controls 3 and 7 stand 24 m apart, 30 m needed".
    std::string text;

    // measured / required for a distance; 0 for a broken count and a large number for a kept one.
    float Margin() const;
};

struct CourseCheck {
    // Every measurement taken, in rule order.
    std::vector<RuleFinding> findings;

    bool Passes() const;
    // The broken finding with the smallest margin, or when none is broken the tightest distance kept; nullptr only
    // for a course with nothing to measure.
    const RuleFinding* Worst() const;
    std::vector<const RuleFinding*> Broken() const;
};

// Measures every rule of the course on the world and its map's relief (which depressions the map shows by a "U").
CourseCheck CheckCourse(const CourseSetting& course, const World& world, const ReliefMap& relief);

// True when the map shows the depression as a "U" of its own rather than by a contour ring.
bool DrawnAsSmallDepression(const Feature& depression, const ReliefMap& relief);

}  // namespace kite::content
