/*
 * Measures a course against its rules and records each result, kept or broken. CheckCourse makes a
 * Checker for a single run, which looks at the described features, the spacing of the controls,
 * the legs, and the start and finish, adding its findings to one CourseCheck. Distances are in
 * metres, with symbol sizes converted from millimetres on the map. The finished CourseCheck can
 * then say whether the course passes, which findings are broken and which is the worst.
 */
#include "content/courses/course_rules.h"

#include <cstdio>
#include <limits>

#include "content/map/map_style.h"
#include "content/world/shape_math.h"
#include "content/world/world_generator.h"

namespace kite::content {

namespace {

using base::Vector2;

// A feature's registered centre and the relief's point drawn for it agree to well under a metre.
constexpr float samePoint = 0.5f;
// The margin of a finding that has no ratio to give; as the largest float it lets Worst prefer a
// finding with a real ratio.
constexpr float keptCount = std::numeric_limits<float>::max();

// For messages only. Rounding can hide a narrow miss: 24.96 against 25 reads "25.0 m, 25.0 m
// needed" and still counts as broken.
std::string Metres(float metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(metres));
    return text;
}

// "start-1", "3-4", "10-finish": leg k runs from point k to point k + 1 of start, controls, finish.
std::string LegName(size_t leg, size_t controls) {
    const std::string from = leg == 0 ? "start" : std::to_string(leg);
    const std::string to = leg == controls ? "finish" : std::to_string(leg + 1);
    return from + "-" + to;
}

// Builds a finding for a minimum distance. Exactly the required distance is enough. The text is
// written for kept rules as well as broken ones.
RuleFinding Distance(CourseRule rule, int control, float measured, float required, const std::string& what) {
    RuleFinding finding;
    finding.rule = rule;
    finding.control = control;
    finding.measured = measured;
    finding.required = required;
    finding.broken = measured < required;
    finding.text = what + " " + Metres(measured) + ", " + Metres(required) + " needed";
    return finding;
}

// Holds references, so the course, world and relief must outlive it. Run moves the results out, so
// a Checker serves for one run.
class Checker {
public:
    Checker(const CourseSetting& course, const World& world, const ReliefMap& relief)
        : course_(course), world_(world), relief_(relief) {}

    CourseCheck Run() {
        for (size_t k = 0; k < course_.controls.size(); ++k) {
            DescribedFeature(k);
        }
        Spacing();
        Legs();
        StartAndFinish();
        // check_ is a member, so without the move it would be copied.
        return std::move(check_);
    }

private:
    // Controls are indexed from 0 but numbered from 1 in findings and messages.
    int Number(size_t k) const { return static_cast<int>(k) + 1; }

    // A control with no symbol of its own counts as Finish, which avoids reading past the end of a
    // shorter symbol list.
    Symbol SymbolAt(size_t k) const { return k < course_.symbols.size() ? course_.symbols[k] : Symbol::Finish; }

    // The one feature of the described kind in the circle, standing at the control, drawn as described.
    void DescribedFeature(size_t k) {
        const Vector2 at = course_.controls[k];
        const Symbol described = SymbolAt(k);
        const Symbol kind = FeatureSymbolOf(described);
        const std::string name(SymbolName(described));
        const Feature* own = nullptr;
        int inCircle = 0;
        std::string names;
        for (const Feature* feature : world_.FeaturesOf(kind)) {
            // The wide test comes first: every feature of the kind that touches the circle is
            // counted and named, whether or not it stands at the control.
            if (!feature->Covers(at, ControlCircleRadius())) {
                continue;
            }
            ++inCircle;
            names += (names.empty() ? "" : ", ") + feature->name;
            // The first feature within reach is taken as the control's own. A second one there
            // still raises inCircle and so breaks the rule.
            if (own == nullptr && feature->Covers(at, featureReach)) {
                own = feature;
            }
        }
        RuleFinding finding;
        finding.rule = CourseRule::DescribedFeature;
        finding.control = Number(k);
        // Here measured is a count, not metres, and broken is decided separately below: one
        // feature in the circle but out of the control's reach gives 1 of 1 and is still broken.
        finding.measured = static_cast<float>(inCircle);
        finding.required = 1.0f;
        const std::string control = "control " + std::to_string(Number(k));
        // Only depressions can be drawn in two ways. If SmallDepression is described but the
        // relief has no such point there, false differs from true and the finding is broken.
        const bool drawnOtherwise = own != nullptr && kind == Symbol::Depression &&
                                    DrawnAsSmallDepression(*own, relief_) != (described == Symbol::SmallDepression);
        finding.broken = own == nullptr || inCircle > 1 || drawnOtherwise;
        // Several faults can hold at once; the text names the first in this order.
        if (own == nullptr) {
            finding.text = control + ": no " + name + " at it";
        } else if (inCircle > 1) {
            finding.text = control + ": " + std::to_string(inCircle) + " " + std::string(SymbolName(kind)) +
                           " features in its circle (" + names + "), one wanted";
        } else if (drawnOtherwise) {
            finding.text = control + ": " + own->name + " is drawn as " +
                           (described == Symbol::SmallDepression ? "a contour ring" : "a small depression") +
                           ", described as a " + name;
        } else {
            finding.text = control + ": " + own->name + " alone in its circle";
        }
        check_.findings.push_back(finding);
    }

    // Takes each pair once, so 4 controls give 6 pairs. A pair gets two findings, or three when
    // both controls are on the same kind of feature, all filed under the later control.
    void Spacing() {
        const std::vector<Vector2>& c = course_.controls;
        for (size_t a = 0; a < c.size(); ++a) {
            for (size_t b = a + 1; b < c.size(); ++b) {
                const float apart = Vector2::Distance(c[a], c[b]);
                const std::string pair = "controls " + std::to_string(Number(a)) + " and " + std::to_string(Number(b));
                check_.findings.push_back(
                    Distance(CourseRule::ControlsApart, Number(b), apart, controlsApart, pair + " stand"));
                // Compares the kinds of feature rather than the described symbols, so two
                // descriptions of one kind count as similar.
                if (FeatureSymbolOf(SymbolAt(a)) == FeatureSymbolOf(SymbolAt(b))) {
                    std::string what = pair + ", both on a ";
                    what += SymbolName(FeatureSymbolOf(SymbolAt(a)));
                    what += ", stand";
                    check_.findings.push_back(
                        Distance(CourseRule::SimilarFeaturesApart, Number(b), apart, similarFeaturesApart, what));
                }
                // Circles of equal size just touch when their centres are two radii apart.
                check_.findings.push_back(Distance(CourseRule::CirclesOverlap, Number(b), apart,
                                                   2.0f * ControlCircleRadius(), pair + "' circles: centres"));
            }
        }
    }

    // No leg runs through the circle of a control it does not join.
    void Legs() {
        // Three controls make 5 points and 4 legs. With no controls there is one leg, from start
        // to finish, and nothing to check it against.
        std::vector<Vector2> line = {course_.start};
        line.insert(line.end(), course_.controls.begin(), course_.controls.end());
        line.push_back(course_.finish);
        const size_t controls = course_.controls.size();
        for (size_t leg = 0; leg + 1 < line.size(); ++leg) {
            for (size_t k = 0; k < controls; ++k) {
                // Point k + 1 of the line is control k; the leg's own ends are leg and leg + 1.
                if (k + 1 == leg || k + 1 == leg + 1) {
                    continue;
                }
                const float distance = NearestOnPolyline({line[leg], line[leg + 1]}, course_.controls[k]).distance;
                check_.findings.push_back(
                    Distance(CourseRule::LegThroughCircle, Number(k), distance, ControlCircleRadius(),
                             "leg " + LegName(leg, controls) + " passes control " + std::to_string(Number(k)) + " at"));
            }
        }
    }

    // Two symbols are clear of each other when their centres are at least the sum of their reaches
    // apart. Every control is tested against both ends, not just the first and the last.
    void StartAndFinish() {
        for (size_t k = 0; k < course_.controls.size(); ++k) {
            const std::string control = "control " + std::to_string(Number(k));
            check_.findings.push_back(Distance(CourseRule::StartClear, Number(k),
                                               Vector2::Distance(course_.start, course_.controls[k]),
                                               ControlCircleRadius() + StartTriangleReach(),
                                               "the start triangle and the circle of " + control + ": centres"));
            check_.findings.push_back(Distance(
                CourseRule::FinishClear, Number(k), Vector2::Distance(course_.finish, course_.controls[k]),
                ControlCircleRadius() + FinishCircleReach(), "the finish and the circle of " + control + ": centres"));
        }
    }

    const CourseSetting& course_;
    const World& world_;
    const ReliefMap& relief_;
    CourseCheck check_;
};

}  // namespace

// Halves the diameter in map millimetres and converts it to metres on the ground: 5 mm at 10 m per
// millimetre would give 25 m.
float ControlCircleRadius() {
    return static_cast<float>(map_style::controlCircleDiameter) * 0.5f * map_style::metresPerMillimetre;
}

float StartTriangleReach() {
    // The style gives this one as a radius, so it is not halved like the two circles.
    return static_cast<float>(map_style::startTriangleRadius) * map_style::metresPerMillimetre;
}

float FinishCircleReach() {
    return static_cast<float>(map_style::finishOuterDiameter) * 0.5f * map_style::metresPerMillimetre;
}

std::string RuleName(CourseRule rule) {
    switch (rule) {
        case CourseRule::DescribedFeature:
            return "described feature";
        case CourseRule::ControlsApart:
            return "controls apart";
        case CourseRule::SimilarFeaturesApart:
            return "similar features apart";
        case CourseRule::CirclesOverlap:
            return "circles overlap";
        case CourseRule::LegThroughCircle:
            return "leg through circle";
        case CourseRule::StartClear:
            return "start clear";
        case CourseRule::FinishClear:
            return "finish clear";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new rule has no name.
    return "unknown";
}

// How well a rule is kept, lower being worse: 20 m of a required 25 gives 0.8, and below 1 is
// broken. A described feature has no such scale, so it gives 0 or the largest float. The test on
// required prevents a division by zero.
float RuleFinding::Margin() const {
    if (rule == CourseRule::DescribedFeature) {
        return broken ? 0.0f : keptCount;
    }
    return required > 0.0f ? measured / required : keptCount;
}

// A check with no findings passes.
bool CourseCheck::Passes() const {
    return Broken().empty();
}

// The pointers lead into findings, so they hold only while this CourseCheck lives and its findings
// are not changed.
std::vector<const RuleFinding*> CourseCheck::Broken() const {
    std::vector<const RuleFinding*> broken;
    for (const RuleFinding& finding : findings) {
        if (finding.broken) {
            broken.push_back(&finding);
        }
    }
    return broken;
}

// Null when there are no findings. A broken finding outranks a kept one, then the smaller margin
// wins, and on a tie the earlier finding stays. A broken described feature, at 0, therefore comes
// before a distance at 0.8. The pointer has the same lifetime as those from Broken.
const RuleFinding* CourseCheck::Worst() const {
    const RuleFinding* worst = nullptr;
    for (const RuleFinding& finding : findings) {
        if (worst == nullptr || finding.broken > worst->broken ||
            (finding.broken == worst->broken && finding.Margin() < worst->Margin())) {
            worst = &finding;
        }
    }
    return worst;
}

CourseCheck CheckCourse(const CourseSetting& course, const World& world, const ReliefMap& relief) {
    return Checker(course, world, relief).Run();
}

bool DrawnAsSmallDepression(const Feature& depression, const ReliefMap& relief) {
    // The map plane is x and z, so the feature's height plays no part in the distance.
    const Vector2 at{depression.position.x, depression.position.z};
    for (const ReliefPoint& point : relief.points) {
        // Both tests are needed: a relief point of another kind at the same place does not count.
        if (point.kind == ReliefPointKind::SmallDepression && Vector2::Distance(point.at, at) < samePoint) {
            return true;
        }
    }
    return false;
}

}  // namespace kite::content
