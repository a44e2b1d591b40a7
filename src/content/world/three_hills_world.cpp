/*
 * Builds the whole description of one hilly forest world from literals: relief first, then placed
 * features, brooks, tracks, vegetation and scatters. The parts are tied together by repeated
 * coordinates rather than by names. A hill's dome, its feature, the ridges leaving it and the
 * paths over it use the same centre, such as (120, 355) for the north-west hill, so moving a hill
 * means changing that point wherever it occurs. Plan points are x and z, with x growing to the
 * east and z to the north.
 */
#include "content/world/three_hills_world.h"

#include "content/world/feature_defs.h"
#include "content/world/outline_shapes.h"

namespace kite::content {

namespace {

// Corners of the rectangle used for the scatters below. It lies 6 to 8 units inside the edge
// outline: x starts at 0 against the edge's -6 and stops at 490 against 498.
const ScatterArea scatterArea{{0.0f, 10.0f}, {490.0f, 485.0f}};

}  // namespace

WorldDescription ThreeHillsWorld() {
    WorldDescription d;
    d.name = "Three hills";
    d.seed = 303;
    d.origin = {-20.0f, -10.0f};
    // With samples one unit apart, 531 columns from x = -20 reach -20 + 530 = 510, which is where
    // the south road ends. Origin, width and that road have to change together.
    d.width = 531;
    d.depth = 516;
    d.bounds = {13.8f, 479.44f, 0.6f, 17.0f, 21.48f, 473.4f};
    // The edge keeps 12 to 14 units of ground outside it. Water and road can therefore run past it
    // and still lie on the grid: the central brook ends at x = -18, between the edge at -6 and the
    // grid's start at -20.
    d.edge = RectangleOutline({-6.0f, 4.0f}, {498.0f, 492.0f});

    d.baseHeight = 1.0f;
    d.noise = {{0.9f, 120.0f, 3, 0.45f, 1u}, {0.3f, 25.0f, 2, 0.5f, 2u}};
    // The three hills: north-west, north-east and south.
    d.domes.push_back({{120.0f, 355.0f}, 30.0f, 105.0f, 85.0f, 12.0f, 0.0f, false});
    d.domes.push_back({{365.0f, 380.0f}, 110.0f, 100.0f, 78.0f, 10.5f, 0.0f, false});
    d.domes.push_back({{255.0f, 135.0f}, 80.0f, 120.0f, 92.0f, 12.5f, 0.0f, false});
    // Shoulders and spurs that give each hill its own outline.
    d.ridges.push_back({{{120.0f, 355.0f, 0.5f}, {40.0f, 300.0f, 3.0f}, {10.0f, 260.0f, 0.0f}}, 26.0f, false});
    // The third value of each point is a height offset. The spur adds only 0.5 at the summit,
    // where the dome is already high, swells to 3 on the flank and fades to 0, so it ends without
    // a step.
    d.ridges.push_back({{{365.0f, 380.0f, 0.5f}, {455.0f, 330.0f, 3.0f}, {490.0f, 300.0f, 0.0f}}, 24.0f, false});
    d.ridges.push_back({{{255.0f, 135.0f, 0.5f}, {150.0f, 80.0f, 3.5f}, {90.0f, 40.0f, 0.0f}}, 28.0f, false});
    d.ridges.push_back({{{255.0f, 135.0f, 0.5f}, {370.0f, 170.0f, 3.0f}, {440.0f, 190.0f, 0.0f}}, 24.0f, false});
    // Valleys cut into the flanks.
    d.ridges.push_back({{{190.0f, 400.0f, -3.0f}, {215.0f, 440.0f, -1.5f}, {230.0f, 480.0f, 0.0f}}, 16.0f, false});
    // Negative offsets lower the ground. This cut starts 2.5 deep and runs out to 0 at its far
    // end.
    d.ridges.push_back({{{330.0f, 200.0f, -2.5f}, {380.0f, 230.0f, -1.0f}, {420.0f, 250.0f, 0.0f}}, 15.0f, false});
    d.ridges.push_back({{{60.0f, 400.0f, -2.0f}, {20.0f, 430.0f, -1.0f}, {-10.0f, 450.0f, 0.0f}}, 14.0f, false});

    // The hills repeat the dome centres. Each saddle sits on a vertex of a path, and the first
    // also marks the middle between the two northern summits: (120 + 365) / 2 = 242.5 and (355 +
    // 380) / 2 = 367.5, placed at (243, 368).
    d.features = {
        FeatureAt(Symbol::Hill, {120.0f, 355.0f}, 60.0f, 50.0f, 2.5f),
        FeatureAt(Symbol::Hill, {365.0f, 380.0f}, 55.0f, 45.0f, 2.5f),
        FeatureAt(Symbol::Hill, {255.0f, 135.0f}, 62.0f, 50.0f, 2.5f),
        Facing(FeatureAt(Symbol::Saddle, {243.0f, 368.0f}, 30.0f, 12.0f, 3.5f), 90.0f),
        Facing(FeatureAt(Symbol::Saddle, {320.0f, 258.0f}, 28.0f, 11.0f, 3.0f), 24.0f),
        Facing(FeatureAt(Symbol::Saddle, {160.0f, 272.0f}, 28.0f, 11.0f, 3.5f), 148.0f),
        FeatureAt(Symbol::Marsh, {250.0f, 280.0f}, 30.0f, 20.0f),
        FeatureAt(Symbol::Marsh, {60.0f, 170.0f}, 28.0f, 18.0f),
        FeatureAt(Symbol::Marsh, {450.0f, 250.0f}, 26.0f, 16.0f),
        FeatureAt(Symbol::Pond, {472.0f, 100.0f}, 12.0f, 9.0f, 1.5f),
        // Depressions up on the hills' flanks: the low ground between the hills lies below the courses' heights.
        FeatureAt(Symbol::Depression, {70.0f, 330.0f}, 9.0f, 7.0f, 1.8f),
        FeatureAt(Symbol::Depression, {410.0f, 350.0f}, 9.0f, 7.5f, 1.8f),
        FeatureAt(Symbol::Depression, {320.0f, 420.0f}, 8.5f, 7.0f, 1.8f),
        FeatureAt(Symbol::Depression, {210.0f, 90.0f}, 9.5f, 7.5f, 1.8f),
        FeatureAt(Symbol::Depression, {320.0f, 150.0f}, 8.5f, 7.0f, 1.8f),
    };
    d.streams = {
        {"central brook",
         {{250.0f, 300.0f}, {245.0f, 265.0f}, {200.0f, 235.0f}, {120.0f, 215.0f}, {40.0f, 190.0f}, {-18.0f, 180.0f}},
         1.6f,
         0.6f,
         2.5f,
         false},
        {"east brook",
         {{450.0f, 235.0f}, {470.0f, 200.0f}, {480.0f, 120.0f}, {508.0f, 60.0f}},
         1.4f,
         0.5f,
         2.5f,
         false},
    };
    // Tracks that should meet repeat a vertex: three other paths begin at points of the valley
    // path, such as (160, 272). An end may also stop just short, as FindJunctions accepts a gap of
    // 1.5 units: the west path starts at (30, 26), and the south road passes there at z of about
    // 26.5.
    d.tracks = {
        {"valley path",
         TrackKind::Path,
         {{-6.0f, 230.0f},
          {90.0f, 240.0f},
          {160.0f, 272.0f},
          {250.0f, 262.0f},
          {320.0f, 258.0f},
          {420.0f, 262.0f},
          {498.0f, 280.0f}}},
        {"north-west hill path",
         TrackKind::Path,
         {{90.0f, 240.0f}, {110.0f, 300.0f}, {120.0f, 355.0f}, {150.0f, 420.0f}, {200.0f, 470.0f}}},
        {"saddle path", TrackKind::Path, {{120.0f, 355.0f}, {243.0f, 368.0f}, {365.0f, 380.0f}, {420.0f, 470.0f}}},
        {"north-east hill path", TrackKind::SmallPath, {{320.0f, 258.0f}, {345.0f, 320.0f}, {365.0f, 380.0f}}},
        {"south hill path",
         TrackKind::Path,
         {{160.0f, 272.0f}, {215.0f, 190.0f}, {255.0f, 135.0f}, {300.0f, 60.0f}, {330.0f, 4.0f}}},
        {"south road", TrackKind::Road, {{-20.0f, 30.0f}, {150.0f, 18.0f}, {330.0f, 10.0f}, {510.0f, 30.0f}}},
        {"east path", TrackKind::SmallPath, {{420.0f, 262.0f}, {430.0f, 160.0f}, {440.0f, 60.0f}, {440.0f, 16.0f}}},
        {"west path", TrackKind::SmallPath, {{30.0f, 26.0f}, {40.0f, 120.0f}, {90.0f, 240.0f}}},
    };
    // Both clearings are centred on summits, the south and the north-east one, so they belong to
    // those hills and must move with them.
    d.vegetation = {
        {GroundClass::OpenLand, EllipseOutline({255.0f, 135.0f}, 30.0f, 24.0f, 80.0f)},
        {GroundClass::RoughOpen, EllipseOutline({365.0f, 380.0f}, 24.0f, 18.0f, 0.0f)},
    };
    d.mosaic = {75.0f, 0.3f, 0.43f, 0.56f, 9u};
    d.forest = {1.0f, 0.55f};
    // Large and choosy features first, while the ground is still free.
    d.scatters = {
        scatterArea.Spread(Symbol::Marsh, 4, 9, 0.0f, 0.03f),
        scatterArea.Spread(Symbol::Pond, 2, 14, 0.0f, 0.03f),
        scatterArea.Spread(Symbol::Saddle, 2, 7, 0.0f, 0.02f),
        scatterArea.Spread(Symbol::Spur, 10, 4, 0.1f),
        scatterArea.Spread(Symbol::ReEntrant, 9, 5, 0.1f),
        scatterArea.Spread(Symbol::Terrace, 4, 8, 0.08f),
        scatterArea.Spread(Symbol::Cliff, 9, 6, 0.1f),
        scatterArea.Spread(Symbol::EarthBank, 4, 12, 0.03f),
        scatterArea.Spread(Symbol::Clearing, 6, 10),
        scatterArea.Spread(Symbol::Thicket, 5, 16),
        scatterArea.Spread(Symbol::Depression, 9, 3),
        scatterArea.Spread(Symbol::Knoll, 20, 1),
        scatterArea.Spread(Symbol::BoulderField, 3, 13),
        scatterArea.Spread(Symbol::Boulder, 16, 2),
        scatterArea.Spread(Symbol::Pit, 5, 11),
        scatterArea.Spread(Symbol::Ruin, 2, 17),
        scatterArea.Spread(Symbol::DistinctiveTree, 3, 15),
    };
    // Where the courses start, as the course tables place the runner and the start: the runner's first view is kept
    // clear of trunks, bushes and undergrowth.
    d.startViews = {
        {{322.78f, 254.27f}, {325.84f, 258.23f}},  // "For beginer"
        {{370.86f, 380.07f}, {366.94f, 383.18f}},  // "Distance 1"
        {{123.71f, 353.19f}, {119.26f, 350.92f}},  // "Distance 2"
        {{40.82f, 129.88f}, {42.1f, 125.05f}},     // "Distance 3"
        {{398.74f, 439.35f}, {398.23f, 434.38f}},  // "Distance 4"
        {{423.56f, 247.76f}, {420.98f, 252.05f}},  // "Distance 5"
    };
    // The two points of each start view lie about 5 units apart: the first pair differs by 3.06
    // and 3.96, a distance of 5.0. They are copies of course positions, so a moved start needs its
    // pair changed here as well.
    return d;
}

}  // namespace kite::content
