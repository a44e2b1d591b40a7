/*
 * Builds the whole description of one marshy world from literals: high base ground with basins
 * sunk into it and ridges between them, then features, water, tracks, vegetation and scatters. As
 * the parts are linked only by repeated coordinates, each basin's centre appears again as the
 * centre of its marsh, and the ridge points reappear as hill centres. A change to the relief has
 * to be carried through to the features, outflows and paths that lie on it.
 */
#include "content/world/three_swamps_world.h"

#include "content/world/feature_defs.h"
#include "content/world/outline_shapes.h"

namespace kite::content {

namespace {

// Corners of the rectangle used for the scatters below, 6 or 7 units inside the edge outline: x
// runs from 20 to 480, while the edge runs from 14 to 486.
const ScatterArea scatterArea{{20.0f, 10.0f}, {480.0f, 460.0f}};

}  // namespace

WorldDescription ThreeSwampsWorld() {
    WorldDescription d;
    d.name = "Three swamps";
    d.seed = 202;
    d.origin = {0.0f, -10.0f};
    // With samples one unit apart, 501 columns from x = 0 end at x = 500, which is also the last
    // point of the south road.
    d.width = 501;
    d.depth = 491;
    d.bounds = {39.4f, 460.55f, 1.0f, 16.0f, 25.17f, 444.4f};
    // About 14 units of ground remain outside the edge. The outflows use this margin: the east one
    // ends at x = 498, past the edge at 486 but still on the grid.
    d.edge = RectangleOutline({14.0f, 3.0f}, {486.0f, 466.0f});

    d.baseHeight = 6.5f;
    d.noise = {{1.2f, 150.0f, 3, 0.45f, 1u}, {0.3f, 28.0f, 2, 0.5f, 2u}};
    // The three basins, each with a level floor: south-west, north and east.
    d.domes.push_back({{125.0f, 120.0f}, 60.0f, 100.0f, 72.0f, -5.3f, 0.55f, false});
    // A negative height sinks the dome into the base ground. Before noise, this floor lies near
    // 6.5 - 4.2 = 2.3, and the south-west one near 6.5 - 5.3 = 1.2.
    d.domes.push_back({{290.0f, 365.0f}, 100.0f, 115.0f, 65.0f, -4.2f, 0.55f, false});
    d.domes.push_back({{395.0f, 145.0f}, 20.0f, 85.0f, 72.0f, -4.6f, 0.55f, false});
    // Low ridges meeting in the middle, parting the basins.
    d.ridges.push_back(
        {{{30.0f, 440.0f, 4.0f}, {95.0f, 330.0f, 5.5f}, {160.0f, 255.0f, 6.0f}, {225.0f, 215.0f, 6.5f}}, 42.0f, true});
    // This ridge and the next start at (225, 215) with height 6.5, exactly where the first one
    // ends. The shared point and equal height let the three join without a step, so change all
    // three together.
    d.ridges.push_back(
        {{{225.0f, 215.0f, 6.5f}, {275.0f, 150.0f, 5.5f}, {290.0f, 60.0f, 5.0f}, {300.0f, -5.0f, 3.0f}}, 40.0f, true});
    d.ridges.push_back(
        {{{225.0f, 215.0f, 6.5f}, {330.0f, 255.0f, 5.5f}, {420.0f, 262.0f, 5.0f}, {495.0f, 250.0f, 3.5f}},
         40.0f,
         true});
    // Ends on the third ridge's vertex (420, 262) with the same height of 5, which makes it a
    // branch of that ridge.
    d.ridges.push_back({{{470.0f, 470.0f, 2.0f}, {440.0f, 380.0f, 3.5f}, {420.0f, 262.0f, 5.0f}}, 35.0f, true});

    // Hills on the ridges, and rock outcrops on their flanks.
    d.features = {
        FeatureAt(Symbol::Hill, {225.0f, 215.0f}, 40.0f, 34.0f, 3.0f),
        FeatureAt(Symbol::Hill, {95.0f, 330.0f}, 36.0f, 28.0f, 3.0f),
        FeatureAt(Symbol::Hill, {290.0f, 70.0f}, 34.0f, 28.0f, 3.0f),
        FeatureAt(Symbol::Hill, {430.0f, 320.0f}, 30.0f, 26.0f, 2.5f),
        FeatureAt(Symbol::Marsh, {125.0f, 120.0f}, 62.0f, 40.0f),
        FeatureAt(Symbol::Marsh, {290.0f, 365.0f}, 70.0f, 36.0f),
        FeatureAt(Symbol::Marsh, {395.0f, 145.0f}, 50.0f, 42.0f),
        FeatureAt(Symbol::Pond, {175.0f, 95.0f}, 12.0f, 9.0f, 1.5f),
        FeatureAt(Symbol::Pond, {240.0f, 385.0f}, 13.0f, 10.0f, 1.5f),
        FeatureAt(Symbol::Pond, {420.0f, 110.0f}, 11.0f, 9.0f, 1.5f),
        FeatureAt(Symbol::Pond, {75.0f, 160.0f}, 9.0f, 7.0f, 1.3f),
    };
    // The pool lies 45 units east and 20 north of the north basin's centre, so it has to follow if
    // that basin is moved.
    d.lakes = {{"north pool", {335.0f, 385.0f}, 100.0f, 24.0f, 15.0f, 1.8f}};
    d.streams = {
        {"south-west outflow",
         {{95.0f, 75.0f}, {70.0f, 45.0f}, {45.0f, 18.0f}, {25.0f, -8.0f}},
         1.6f,
         0.6f,
         2.5f,
         false},
        {"east outflow", {{440.0f, 120.0f}, {465.0f, 95.0f}, {498.0f, 80.0f}}, 1.6f, 0.6f, 2.5f, false},
        {"north outflow", {{300.0f, 410.0f}, {305.0f, 445.0f}, {300.0f, 478.0f}}, 1.4f, 0.5f, 2.5f, false},
    };
    // Shared vertices make the junctions. At (160, 262) the ridge path passes through, the basin
    // path ends and the cross path starts, which FindJunctions counts as 2 + 1 + 1 = 4 arms. The
    // east path starts at (340, 14.5), about 1.1 units from the south road and so within the 1.5
    // allowed there.
    d.tracks = {
        {"ridge path",
         TrackKind::Path,
         {{30.0f, 440.0f},
          {95.0f, 345.0f},
          {160.0f, 262.0f},
          {225.0f, 232.0f},
          {330.0f, 268.0f},
          {420.0f, 275.0f},
          {486.0f, 262.0f}}},
        {"south ridge path", TrackKind::Path, {{225.0f, 232.0f}, {262.0f, 150.0f}, {280.0f, 60.0f}, {290.0f, 3.0f}}},
        {"south road", TrackKind::Road, {{0.0f, 20.0f}, {150.0f, 12.0f}, {300.0f, 14.0f}, {500.0f, 22.0f}}},
        {"basin path",
         TrackKind::Path,
         {{60.0f, 17.0f}, {50.0f, 90.0f}, {60.0f, 190.0f}, {120.0f, 225.0f}, {160.0f, 262.0f}}},
        {"east path", TrackKind::Path, {{340.0f, 14.5f}, {335.0f, 80.0f}, {340.0f, 210.0f}, {330.0f, 268.0f}}},
        {"north path",
         TrackKind::SmallPath,
         {{95.0f, 345.0f},
          {160.0f, 390.0f},
          {230.0f, 430.0f},
          {330.0f, 440.0f},
          {430.0f, 420.0f},
          {450.0f, 330.0f},
          {420.0f, 275.0f}}},
        {"marsh path", TrackKind::SmallPath, {{335.0f, 80.0f}, {400.0f, 60.0f}, {470.0f, 60.0f}, {480.0f, 150.0f}}},
        {"cross path", TrackKind::SmallPath, {{160.0f, 262.0f}, {190.0f, 330.0f}, {230.0f, 430.0f}}},
    };
    d.vegetation = {
        {GroundClass::RoughOpen, EllipseOutline({225.0f, 215.0f}, 28.0f, 20.0f, 40.0f)},
        {GroundClass::OpenLand, RectangleOutline({150.0f, 18.0f}, {230.0f, 45.0f})},
    };
    // The fence follows the border of the open field above, and the two must keep the same
    // corners. It is an open line: it stops at (150, 24) instead of returning to (150, 18), which
    // leaves a gap of 6 units on the west side.
    d.fences = {{{{150.0f, 18.0f}, {230.0f, 18.0f}, {230.0f, 45.0f}, {150.0f, 45.0f}, {150.0f, 24.0f}}}};
    d.mosaic = {65.0f, 0.28f, 0.4f, 0.53f, 7u};
    d.forest = {1.0f, 0.7f};
    // Large and choosy features first, while the ground is still free.
    d.scatters = {
        scatterArea.Spread(Symbol::Marsh, 5, 7, 0.0f, 0.04f),
        scatterArea.Spread(Symbol::Pond, 3, 8, 0.0f, 0.05f),
        scatterArea.Spread(Symbol::Saddle, 2, 9, 0.0f, 0.02f),
        scatterArea.Spread(Symbol::Spur, 7, 6, 0.07f),
        scatterArea.Spread(Symbol::ReEntrant, 5, 5, 0.07f),
        scatterArea.Spread(Symbol::Terrace, 3, 10, 0.05f),
        scatterArea.Spread(Symbol::Cliff, 7, 4, 0.06f),
        scatterArea.Spread(Symbol::EarthBank, 4, 12, 0.02f),
        scatterArea.Spread(Symbol::Clearing, 3, 15),
        scatterArea.Spread(Symbol::Thicket, 5, 16),
        scatterArea.Spread(Symbol::Depression, 9, 3),
        scatterArea.Spread(Symbol::Knoll, 18, 1),
        scatterArea.Spread(Symbol::BoulderField, 3, 13),
        scatterArea.Spread(Symbol::Boulder, 16, 2),
        scatterArea.Spread(Symbol::Pit, 5, 11),
        scatterArea.Spread(Symbol::Ruin, 2, 17),
        scatterArea.Spread(Symbol::DistinctiveTree, 3, 14),
    };
    // Where the courses start, as the course tables place the runner and the start: the runner's first view is kept
    // clear of trunks, bushes and undergrowth.
    d.startViews = {
        {{444.76f, 372.18f}, {441.46f, 368.42f}},  // "For beginer"
        {{446.16f, 370.13f}, {441.46f, 368.42f}},  // "Distance 1"
        {{421.88f, 61.03f}, {416.99f, 60.0f}},     // "Distance 2"
        {{110.75f, 215.98f}, {112.53f, 220.65f}},  // "Distance 3"
        {{69.33f, 195.46f}, {73.66f, 197.97f}},    // "Distance 4"
    };
    // Each start view's two points are about 5 units apart, as in the first pair: 3.30 and 3.76
    // give 5.0. The first two views share one start point and differ only in where the runner
    // stands.
    return d;
}

}  // namespace kite::content
