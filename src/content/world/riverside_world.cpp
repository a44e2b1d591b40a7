/*
 * Fills in a WorldDescription with hand-placed data and builds no ground itself; BuildBaseRelief
 * later reads the base height, noise, domes and valleys from it. The parts are tied together by
 * repeated coordinates and names rather than by references: streams follow valley lines, paths
 * meet at equal points, and crossings name their track. Moving one thing therefore means moving
 * its partners too. SideStream keeps one such pair together by making a valley and its stream from
 * the same points.
 */
#include "content/world/riverside_world.h"

#include "content/world/feature_defs.h"
#include "content/world/outline_shapes.h"

namespace kite::content {

namespace {

// Lies 5 metres inside the map's edge on all four sides: 30 against 25 and 920 against 925 in x,
// 20 against 15 and 950 against 955 in z. Change it together with the edge.
const ScatterArea scatterArea{{30.0f, 20.0f}, {920.0f, 950.0f}};

// A side valley and the stream in it, from the upland down to the river.
void SideStream(WorldDescription& d, const char* name, const std::vector<ProfilePointDef>& floor) {
    // CutValley reaches as far as the floor half-width and the slope together, here 45 metres
    // either side of the line.
    d.valleys.push_back({floor, 7.0f, 38.0f});
    StreamDef stream;
    stream.name = name;
    for (const ProfilePointDef& p : floor) {
        // Only the ground position goes into the stream; the height of each point serves the
        // valley alone.
        stream.points.push_back({p.x, p.z});
    }
    stream.width = 2.0f;
    stream.depth = 0.7f;
    stream.bankWidth = 3.0f;
    d.streams.push_back(std::move(stream));
}

}  // namespace

WorldDescription RiversideWorld() {
    WorldDescription d;
    d.name = "Riverside";
    // Feeds every noise layer, so a new value reshapes the upland between features that stay where
    // they are placed.
    d.seed = 404;
    d.origin = {0.0f, 0.0f};
    // Samples one metre apart from the origin span 0 to 950 in x and 0 to 980 in z.
    d.width = 951;
    d.depth = 981;
    // Low and high pairs for x, height and z. The last, 916.79, is the z of the "Distance 4"
    // finish anchored below.
    d.bounds = {59.08f, 886.45f, 11.49f, 34.69f, 42.2f, 916.79f};
    // Leaves a margin of ground beyond the edge: 25 metres on the west, east and north, 15 on the
    // south.
    d.edge = RectangleOutline({25.0f, 15.0f}, {925.0f, 955.0f});

    // The level of the uplands before noise and hills. Valley heights are absolute, not relative
    // to this: the main floor, from 14.8 down to 10.5, lies 10.7 to 15 metres below it, so raising
    // the base deepens every valley.
    d.baseHeight = 25.5f;
    // Broad swells of amplitude 3 over 260 metres, with finer unevenness of 0.45 over 45 metres on
    // top; their differing seeds keep the two patterns apart.
    d.noise = {{3.0f, 260.0f, 3, 0.45f, 1u}, {0.45f, 45.0f, 2, 0.5f, 2u}};
    // Hills of the uplands either side.
    d.domes.push_back({{800.0f, 560.0f}, 20.0f, 120.0f, 90.0f, 6.0f, 0.0f, true});
    // The closing true makes a hill join: where it overlaps another, the two merge with a rounded
    // crease instead of adding their heights.
    d.domes.push_back({{760.0f, 250.0f}, 70.0f, 110.0f, 80.0f, 5.0f, 0.0f, true});
    d.domes.push_back({{820.0f, 850.0f}, 0.0f, 100.0f, 80.0f, 6.5f, 0.0f, true});
    d.domes.push_back({{170.0f, 690.0f}, 40.0f, 120.0f, 90.0f, 7.0f, 0.0f, true});
    d.domes.push_back({{150.0f, 300.0f}, 0.0f, 110.0f, 90.0f, 5.5f, 0.0f, true});
    d.domes.push_back({{250.0f, 900.0f}, 90.0f, 90.0f, 60.0f, 4.5f, 0.0f, true});
    // The river's valley, falling from north to south, and the side valleys running into it.
    d.valleys.push_back({{{445.0f, 995.0f, 14.8f},
                          {470.0f, 860.0f, 14.3f},
                          {430.0f, 720.0f, 13.7f},
                          {495.0f, 560.0f, 13.1f},
                          {460.0f, 400.0f, 12.4f},
                          {530.0f, 250.0f, 11.7f},
                          {500.0f, 110.0f, 11.0f},
                          {525.0f, -15.0f, 10.5f}},
                         72.0f,
                         120.0f});
    // Added after the main valley, so it cuts into ground that valley has already lowered. Its
    // floor falls from 27 to 13.0, just under the 13.1 of the main floor nearby; since CutValley
    // only lowers ground, an end above the main floor would change nothing there. The other three
    // creeks also end about 0.1 below the main floor point nearest their mouth.
    SideStream(d, "east creek",
               {{905.0f, 640.0f, 27.0f}, {800.0f, 612.0f, 22.5f}, {680.0f, 590.0f, 17.5f}, {515.0f, 563.0f, 13.0f}});
    SideStream(d, "west creek",
               {{30.0f, 820.0f, 28.0f}, {180.0f, 782.0f, 24.0f}, {330.0f, 742.0f, 17.5f}, {428.0f, 708.0f, 13.6f}});
    SideStream(d, "south-east creek",
               {{905.0f, 150.0f, 25.5f}, {760.0f, 198.0f, 20.0f}, {620.0f, 232.0f, 15.5f}, {534.0f, 250.0f, 11.6f}});
    SideStream(d, "north-west creek",
               {{60.0f, 460.0f, 26.5f}, {250.0f, 432.0f, 21.5f}, {380.0f, 412.0f, 15.5f}, {456.0f, 409.0f, 12.3f}});
    StreamDef river;
    river.name = "the river";
    // Bends on its own but stays within about 14 metres, measured in x, of the main valley's line,
    // well inside its wide floor. It runs from z 979 to 1, just within the samples, while the
    // valley goes on past both ends so that its rounded ends fall outside the map.
    river.points = {{448.0f, 979.0f}, {462.0f, 900.0f}, {478.0f, 840.0f}, {440.0f, 760.0f}, {430.0f, 700.0f},
                    {470.0f, 630.0f}, {505.0f, 560.0f}, {480.0f, 480.0f}, {455.0f, 410.0f}, {490.0f, 330.0f},
                    {535.0f, 255.0f}, {520.0f, 180.0f}, {495.0f, 110.0f}, {510.0f, 40.0f},  {528.0f, 1.0f}};
    river.width = 14.0f;
    river.depth = 1.8f;
    river.bankWidth = 4.0f;
    river.isRiver = true;
    d.streams.push_back(river);

    d.lakes = {{"old river arm", {395.0f, 600.0f}, 35.0f, 40.0f, 11.0f, 1.5f}};
    // The three hills sit on the centres of three of the domes above, as smaller tops on broad
    // rises. Move each pair together, along with the hill paths that run through the same points.
    d.features = {
        FeatureAt(Symbol::Hill, {800.0f, 560.0f}, 60.0f, 50.0f, 3.0f),
        FeatureAt(Symbol::Hill, {170.0f, 690.0f}, 60.0f, 48.0f, 3.0f),
        FeatureAt(Symbol::Hill, {820.0f, 850.0f}, 55.0f, 45.0f, 3.0f),
        FeatureAt(Symbol::Marsh, {420.0f, 540.0f}, 30.0f, 18.0f),
        FeatureAt(Symbol::Marsh, {575.0f, 180.0f}, 32.0f, 20.0f),
        FeatureAt(Symbol::Marsh, {520.0f, 880.0f}, 28.0f, 18.0f),
    };
    // Tracks join by repeating a point exactly: (380, 440) on the cross road also begins two west
    // valley paths. Both ends of each path lie on another track in this way, so shifting a
    // junction means changing each list that holds it. Only the cross road runs free, out past the
    // edge at x 10 and 940.
    d.tracks = {
        {"cross road",
         TrackKind::Road,
         {{10.0f, 500.0f},
          {200.0f, 470.0f},
          {380.0f, 440.0f},
          {470.0f, 395.0f},
          {620.0f, 380.0f},
          {800.0f, 400.0f},
          {940.0f, 420.0f}}},
        {"east valley path",
         TrackKind::Path,
         {{620.0f, 380.0f}, {590.0f, 520.0f}, {585.0f, 660.0f}, {560.0f, 800.0f}, {550.0f, 950.0f}}},
        {"east valley south path",
         TrackKind::Path,
         {{620.0f, 380.0f}, {600.0f, 260.0f}, {590.0f, 120.0f}, {600.0f, 20.0f}}},
        {"west valley path",
         TrackKind::Path,
         {{380.0f, 440.0f}, {360.0f, 560.0f}, {345.0f, 700.0f}, {380.0f, 820.0f}, {380.0f, 950.0f}}},
        {"west valley south path",
         TrackKind::Path,
         {{380.0f, 440.0f}, {420.0f, 300.0f}, {420.0f, 160.0f}, {440.0f, 20.0f}}},
        {"north bridge path", TrackKind::Path, {{380.0f, 820.0f}, {470.0f, 845.0f}, {560.0f, 800.0f}}},
        {"south ford path", TrackKind::Path, {{420.0f, 160.0f}, {510.0f, 150.0f}, {590.0f, 120.0f}}},
        {"middle ford path",
         TrackKind::SmallPath,
         {{360.0f, 560.0f}, {440.0f, 500.0f}, {530.0f, 480.0f}, {590.0f, 520.0f}}},
        {"west upland path",
         TrackKind::Path,
         {{200.0f, 470.0f}, {150.0f, 300.0f}, {120.0f, 120.0f}, {200.0f, 40.0f}, {440.0f, 20.0f}}},
        {"west hill path", TrackKind::Path, {{200.0f, 470.0f}, {170.0f, 690.0f}, {230.0f, 900.0f}, {380.0f, 950.0f}}},
        {"east upland path",
         TrackKind::Path,
         {{800.0f, 400.0f}, {760.0f, 250.0f}, {820.0f, 90.0f}, {700.0f, 30.0f}, {600.0f, 20.0f}}},
        {"east hill path",
         TrackKind::Path,
         {{800.0f, 400.0f}, {800.0f, 560.0f}, {820.0f, 850.0f}, {700.0f, 940.0f}, {550.0f, 950.0f}}},
        {"creek path", TrackKind::SmallPath, {{585.0f, 660.0f}, {700.0f, 640.0f}, {800.0f, 560.0f}}},
        {"west creek path", TrackKind::SmallPath, {{345.0f, 700.0f}, {250.0f, 770.0f}, {170.0f, 690.0f}}},
    };
    // The name must be spelled as in the tracks above, and the position lies about where that
    // track meets the river. At z 150 the river's line is at x 509, close to the south ford's 508.
    d.crossings = {
        {CrossingKind::Bridge, "cross road", {460.0f, 401.0f}},
        {CrossingKind::Bridge, "north bridge path", {470.0f, 845.0f}},
        {CrossingKind::Ford, "south ford path", {508.0f, 150.0f}},
        {CrossingKind::Ford, "middle ford path", {485.0f, 495.0f}},
    };
    // Both stand in the gap between the two fields below, z 375 to 425, a little north of the
    // cross road, which passes x 690 at about z 388.
    d.buildings = {{{690.0f, 405.0f}, 5.0f, 7.0f, 5.0f, 6.0f}, {{712.0f, 418.0f}, 95.0f, 4.0f, 3.0f, 4.0f}};
    d.vegetation = {
        {GroundClass::OpenLand, RectangleOutline({650.0f, 300.0f}, {760.0f, 375.0f})},
        {GroundClass::OpenLand, RectangleOutline({650.0f, 425.0f}, {740.0f, 480.0f})},
        {GroundClass::RoughOpen, EllipseOutline({470.0f, 700.0f}, 45.0f, 25.0f, 20.0f)},
        {GroundClass::RoughOpen, EllipseOutline({520.0f, 330.0f}, 40.0f, 22.0f, 160.0f)},
    };
    // Each fence follows the outline of one of the open fields above and stops 6 metres short of
    // closing, at z 306 instead of 300 and 431 instead of 425, which leaves an opening on the west
    // side.
    d.fences = {{{{650.0f, 300.0f}, {760.0f, 300.0f}, {760.0f, 375.0f}, {650.0f, 375.0f}, {650.0f, 306.0f}}},
                {{{650.0f, 425.0f}, {740.0f, 425.0f}, {740.0f, 480.0f}, {650.0f, 480.0f}, {650.0f, 431.0f}}}};
    d.mosaic = {85.0f, 0.3f, 0.42f, 0.55f, 11u};
    d.forest = {1.0f, 0.5f};
    // Large and choosy features first, while the ground is still free.
    d.scatters = {
        scatterArea.Spread(Symbol::Hill, 2, 18),
        scatterArea.Spread(Symbol::Marsh, 8, 12, 0.0f, 0.03f),
        scatterArea.Spread(Symbol::Pond, 6, 13, 0.0f, 0.03f),
        scatterArea.Spread(Symbol::Saddle, 6, 6, 0.0f, 0.02f),
        scatterArea.Spread(Symbol::Spur, 16, 4, 0.08f),
        scatterArea.Spread(Symbol::ReEntrant, 16, 5, 0.08f),
        scatterArea.Spread(Symbol::Terrace, 8, 7, 0.06f),
        scatterArea.Spread(Symbol::Cliff, 8, 10, 0.08f),
        scatterArea.Spread(Symbol::EarthBank, 10, 9, 0.04f),
        scatterArea.Spread(Symbol::Clearing, 10, 15),
        scatterArea.Spread(Symbol::Thicket, 8, 16),
        scatterArea.Spread(Symbol::Depression, 18, 3),
        scatterArea.Spread(Symbol::Knoll, 40, 1),
        scatterArea.Spread(Symbol::BoulderField, 5, 11),
        scatterArea.Spread(Symbol::Boulder, 35, 2),
        scatterArea.Spread(Symbol::Pit, 10, 8),
        scatterArea.Spread(Symbol::Ruin, 4, 17),
        scatterArea.Spread(Symbol::DistinctiveTree, 6, 14),
    };
    // The start and the finish of "Distance 4" stand where the catalogue has them; the ground there must suit them.
    d.anchors = {
        {"dist4_4 start", {859.65f, 27.55f, 553.68f}},
        {"dist4_4 finish", {427.44f, 16.41f, 916.79f}},
    };
    // Where the courses start, as the course tables place the runner and the start: the runner's first view is kept
    // clear of trunks, bushes and undergrowth.
    d.startViews = {
        {{222.34f, 466.28f}, {227.27f, 465.46f}},  // "For beginer"
        {{362.94f, 564.05f}, {360.0f, 560.0f}},    // "Distance 1"
        {{601.99f, 240.13f}, {598.34f, 236.71f}},  // "Distance 2"
        {{188.11f, 447.28f}, {192.95f, 446.02f}},  // "Distance 3"
        {{863.28f, 550.24f}, {859.65f, 553.68f}},  // "Distance 4"
        {{782.98f, 327.46f}, {781.96f, 332.36f}},  // "Distance 5"
    };
    // The start of "Distance 4" is held twice above, as an anchor and as the second point of its
    // start view, (859.65, 553.68); the two have to stay equal.
    return d;
}

}  // namespace kite::content
