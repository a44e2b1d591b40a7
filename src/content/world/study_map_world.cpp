#include "content/world/study_map_world.h"

#include "content/world/feature_defs.h"
#include "content/world/outline_shapes.h"

namespace kite::content {

namespace {

// A training ground: everything within a short run of a path.
const ScatterArea scatterArea{{10.0f, 50.0f}, {490.0f, 396.0f}, 45.0f};

void AddCourses(WorldDescription& d) {
    struct Row {
        const char* name = "";
        base::Vector3 position;
        Symbol symbol = Symbol::Finish;
    };
    // "For beginer" (dist0) and "Distance 1" (dist1): start, finish, runner, the controls and the finish once more.
    const Row rows[] = {
        {"dist0 start", {137.1627f, 13.3f, 147.4848f}},
        {"dist0 finish", {144.2f, 10.7f, 66.8f}},
        {"dist0 runner", {137.0f, 11.6f, 141.9f}},
        {"dist0 KP_1", {86.38199f, 9.65f, 239.071f}, Symbol::PathJunction},
        {"dist0 KP_2", {277.715f, 12.2f, 370.9f}, Symbol::Boulder},
        {"dist0 KP_3", {469.5f, 10.0f, 266.2f}, Symbol::PathJunction},
        {"dist0 KP_4", {463.94f, 10.3f, 132.9f}, Symbol::Depression},
        {"dist0 KP_5", {322.7f, 6.7f, 144.7646f}, Symbol::PathJunction},
        {"dist0 finish again", {144.2f, 11.2f, 66.8f}},
        {"dist1 start", {135.8f, 13.0f, 105.0f}},
        {"dist1 finish", {302.6f, 10.12f, 123.6f}},
        {"dist1 runner", {135.917f, 10.5f, 100.2f}},
        {"dist1 KP_1", {35.14f, 9.52f, 115.7f}, Symbol::Boulder},
        {"dist1 KP_2", {55.365f, 9.88f, 205.0f}, Symbol::Knoll},
        {"dist1 KP_3", {176.8f, 10.3f, 241.18f}, Symbol::Spur},
        {"dist1 KP_4", {43.9f, 14.4f, 377.5f}, Symbol::Boulder},
        {"dist1 KP_5", {159.0f, 13.0f, 326.3f}, Symbol::Depression},
        {"dist1 KP_6", {278.2f, 12.32f, 371.2f}, Symbol::Boulder},
        {"dist1 KP_7", {443.1f, 10.05f, 236.2f}, Symbol::Knoll},
        {"dist1 KP_8", {430.96f, 6.11f, 68.46f}, Symbol::Boulder},
        {"dist1 KP_9", {388.44f, 8.72f, 163.49f}, Symbol::ReEntrant},
        {"dist1 KP_10", {227.5f, 9.9f, 152.82f}, Symbol::Knoll},
        {"dist1 finish again", {302.6f, 10.12f, 123.6f}},
    };
    for (const Row& row : rows) {
        d.anchors.push_back({row.name, row.position, row.symbol});
    }
    // The features the controls stand on. Boulders lie two metres beyond their flag; one boulder serves both
    // courses' controls at the northern ridge.
    d.features.push_back(FeatureAt(Symbol::Boulder, {277.96f, 373.05f}, 1.0f, 1.0f, 1.8f));
    d.features.push_back(FeatureAt(Symbol::Boulder, {35.14f, 117.6f}, 0.9f, 0.9f, 1.5f));
    d.features.push_back(FeatureAt(Symbol::Boulder, {43.9f, 379.4f}, 0.9f, 0.9f, 2.0f));
    d.features.push_back(FeatureAt(Symbol::Boulder, {430.96f, 70.4f}, 0.9f, 0.9f, 1.6f));
    d.features.push_back(FeatureAt(Symbol::Knoll, {55.365f, 205.0f}, 8.0f, 6.5f, 1.6f));
    d.features.push_back(FeatureAt(Symbol::Knoll, {443.1f, 236.2f}, 7.5f, 6.0f, 1.4f));
    d.features.push_back(FeatureAt(Symbol::Knoll, {227.5f, 152.82f}, 9.0f, 7.0f, 1.8f));
    d.features.push_back(FeatureAt(Symbol::Spur, {186.0f, 249.0f}, 20.0f, 8.0f, 2.6f));
    d.features.push_back(FeatureAt(Symbol::Depression, {159.0f, 326.3f}, 9.0f, 7.5f, 1.8f));
    d.features.push_back(FeatureAt(Symbol::Depression, {463.94f, 132.9f}, 8.0f, 7.0f, 1.8f));
    d.features.push_back(FeatureAt(Symbol::ReEntrant, {388.44f, 163.49f}, 20.0f, 7.5f, 2.6f));
    // "Distance 1" places its runner 2.5 m below the start and 5 m short of it: the open slope between them is left
    // bare, as a bank or a step across it would stop the runner's first strides.
}

}  // namespace

WorldDescription StudyMapWorld() {
    WorldDescription d;
    d.name = "Study map";
    d.seed = 101;
    d.origin = {-10.0f, 20.0f};
    d.width = 521;
    d.depth = 401;
    d.bounds = {24.81f, 469.5f, 6.11f, 14.57f, 66.8f, 377.5f};
    d.edge = RectangleOutline({2.0f, 44.0f}, {496.0f, 402.0f});

    // The ground follows the heights the courses need: high in the north-west, low where the brook leaves in the
    // south-east; low hills rise from it, their flanks carrying spurs, re-entrants and terraces.
    d.anchorTrend = 70.0f;
    d.noise = {{0.8f, 140.0f, 3, 0.45f, 1u}, {0.3f, 30.0f, 2, 0.5f, 2u}};
    d.domes = {
        {{95.0f, 305.0f}, 0.0f, 32.0f, 28.0f, 4.0f},   {{270.0f, 318.0f}, 120.0f, 34.0f, 26.0f, 4.0f},
        {{82.0f, 150.0f}, 20.0f, 30.0f, 26.0f, 3.5f},  {{380.0f, 262.0f}, 60.0f, 28.0f, 24.0f, 4.0f},
        {{160.0f, 390.0f}, 90.0f, 40.0f, 24.0f, 3.5f}, {{250.0f, 110.0f}, 0.0f, 26.0f, 20.0f, 3.0f},
    };
    d.valleys.push_back({{{300.0f, 175.0f, 6.6f},
                          {340.0f, 140.0f, 6.0f},
                          {400.0f, 95.0f, 5.3f},
                          {440.0f, 62.0f, 4.8f},
                          {515.0f, 30.0f, 4.0f}},
                         14.0f,
                         45.0f});

    AddCourses(d);
    d.features.push_back(FeatureAt(Symbol::Hill, {320.0f, 262.0f}, 38.0f, 30.0f, 5.0f));
    d.features.push_back(Facing(FeatureAt(Symbol::Hill, {195.0f, 262.0f}, 44.0f, 38.0f, 5.0f), 40.0f));
    d.features.push_back(Facing(FeatureAt(Symbol::Hill, {415.0f, 178.0f}, 52.0f, 44.0f, 5.0f), 80.0f));
    d.features.push_back(Facing(FeatureAt(Symbol::Saddle, {236.0f, 296.0f}, 28.0f, 11.0f, 4.0f), 53.0f));
    d.features.push_back(Facing(FeatureAt(Symbol::Saddle, {140.0f, 196.0f}, 26.0f, 10.0f, 6.0f), 90.0f));
    d.features.push_back(Facing(FeatureAt(Symbol::Saddle, {125.0f, 360.0f}, 26.0f, 10.0f, 4.0f), 30.0f));
    d.features.push_back(Facing(FeatureAt(Symbol::Saddle, {445.0f, 290.0f}, 24.0f, 10.0f, 4.0f), 0.0f));
    d.features.push_back(FeatureAt(Symbol::Marsh, {348.0f, 186.0f}, 26.0f, 18.0f));
    d.features.push_back(FeatureAt(Symbol::DistinctiveTree, {205.0f, 78.0f}));
    d.features.push_back(FeatureAt(Symbol::Ruin, {322.0f, 92.0f}));
    // More spurs and re-entrants on the hills' flanks, each following the fall of the ground there.
    d.features.push_back(FeatureAt(Symbol::Spur, {415.0f, 212.0f}, 18.0f, 7.0f, 2.5f));
    d.features.push_back(FeatureAt(Symbol::Spur, {95.0f, 280.0f}, 16.0f, 7.0f, 2.5f));
    // A shallow one where the first course's heights hold the hill's flank nearly level.
    d.features.push_back(FeatureAt(Symbol::ReEntrant, {211.0f, 249.0f}, 16.0f, 7.0f, 1.0f));
    d.features.push_back(FeatureAt(Symbol::ReEntrant, {338.0f, 266.0f}, 16.0f, 7.0f, 2.5f));
    d.features.push_back(FeatureAt(Symbol::ReEntrant, {265.5f, 305.8f}, 15.0f, 6.5f, 2.5f));
    d.features.push_back(FeatureAt(Symbol::ReEntrant, {80.0f, 303.0f}, 15.0f, 6.5f, 2.5f));

    d.lakes = {{"study lake", {395.0f, 330.0f}, 70.0f, 32.0f, 20.0f, 2.0f}};
    d.streams = {
        {"south-east brook",
         {{350.0f, 172.0f},
          {356.0f, 140.0f},
          {380.0f, 115.0f},
          {400.0f, 92.0f},
          {418.0f, 62.0f},
          {440.0f, 48.0f},
          {470.0f, 40.0f},
          {508.0f, 33.0f}},
         1.6f,
         0.6f,
         2.5f,
         false},
        {"west brook",
         {{62.0f, 330.0f}, {45.0f, 280.0f}, {28.0f, 230.0f}, {18.0f, 170.0f}, {10.0f, 100.0f}, {-5.0f, 45.0f}},
         1.4f,
         0.5f,
         2.5f,
         false},
    };
    d.tracks = {
        {"south road", TrackKind::Road, {{-10.0f, 58.0f}, {150.0f, 54.0f}, {300.0f, 58.0f}, {510.0f, 72.0f}}},
        {"west path",
         TrackKind::Path,
         {{62.0f, 56.2f},
          {40.0f, 110.0f},
          {55.0f, 170.0f},
          {86.38199f, 239.071f},
          {110.0f, 300.0f},
          {150.0f, 350.0f},
          {230.0f, 385.0f},
          {330.0f, 394.0f}}},
        {"middle path",
         TrackKind::Path,
         {{86.38199f, 239.071f},
          {140.0f, 225.0f},
          {200.0f, 205.0f},
          {262.0f, 190.0f},
          {322.7f, 144.7646f},
          {360.0f, 108.0f},
          {400.0f, 76.0f}}},
        {"east path",
         TrackKind::Path,
         {{322.7f, 144.7646f}, {362.0f, 205.0f}, {420.0f, 252.0f}, {469.5f, 266.2f}, {494.0f, 276.0f}}},
        {"north-east path", TrackKind::Path, {{440.0f, 396.0f}, {458.0f, 330.0f}, {469.5f, 266.2f}}},
        {"start path", TrackKind::Path, {{175.0f, 54.67f}, {178.0f, 120.0f}, {200.0f, 205.0f}}},
        {"ridge path", TrackKind::SmallPath, {{262.0f, 190.0f}, {282.0f, 262.0f}, {262.0f, 330.0f}, {230.0f, 385.0f}}},
        {"brook path", TrackKind::SmallPath, {{400.0f, 76.0f}, {470.0f, 118.0f}, {494.0f, 150.0f}}},
        {"lake path", TrackKind::SmallPath, {{362.0f, 205.0f}, {330.0f, 290.0f}, {345.0f, 380.0f}, {330.0f, 394.0f}}},
    };
    d.buildings = {{{248.0f, 78.0f}, 0.0f, 6.0f, 4.5f, 6.0f}};
    d.fences = {{{{205.0f, 63.0f}, {292.0f, 63.0f}, {292.0f, 100.0f}, {232.0f, 100.0f}}}};
    d.vegetation = {
        {GroundClass::OpenLand, RectangleOutline({205.0f, 63.0f}, {292.0f, 100.0f})},
        {GroundClass::RoughOpen, EllipseOutline({440.0f, 360.0f}, 35.0f, 22.0f, 60.0f)},
    };
    d.mosaic = {70.0f, 0.3f, 0.42f, 0.55f, 5u};
    d.forest = {1.0f, 0.6f};

    // Large and choosy features first, while the ground is still free.
    d.scatters = {
        scatterArea.Spread(Symbol::Marsh, 2, 12),         scatterArea.Spread(Symbol::Pond, 3, 13),
        scatterArea.Spread(Symbol::Terrace, 3, 7, 0.05f), scatterArea.Spread(Symbol::Cliff, 4, 10, 0.03f),
        scatterArea.Spread(Symbol::EarthBank, 4, 9),      scatterArea.Spread(Symbol::Clearing, 4, 15),
        scatterArea.Spread(Symbol::Thicket, 5, 16),       scatterArea.Spread(Symbol::Depression, 8, 2),
        scatterArea.Spread(Symbol::Knoll, 16, 1),         scatterArea.Spread(Symbol::BoulderField, 3, 11),
        scatterArea.Spread(Symbol::Boulder, 16, 3),       scatterArea.Spread(Symbol::Pit, 6, 8),
        scatterArea.Spread(Symbol::Ruin, 3, 17),          scatterArea.Spread(Symbol::DistinctiveTree, 5, 14),
    };
    // Where the courses start, as the course tables place the runner and the start: the runner's first view is kept
    // clear of trunks, bushes and undergrowth.
    d.startViews = {
        {{137.0f, 141.9f}, {137.1627f, 147.4848f}},  // "For beginer"
        {{135.917f, 100.2f}, {135.8f, 105.0f}},      // "Distance 1"
        {{468.15f, 288.78f}, {466.26f, 284.15f}},    // "Distance 2"
        {{106.25f, 294.56f}, {105.96f, 289.57f}},    // "Distance 3"
    };
    return d;
}

}  // namespace kite::content
