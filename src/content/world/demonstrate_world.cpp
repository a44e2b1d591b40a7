#include "content/world/demonstrate_world.h"

#include "content/world/feature_defs.h"
#include "content/world/outline_shapes.h"

namespace kite::content {

namespace {

// The viewpoints of the symbol cards, card n + 1 at entry n; the card shows symbol n + 1.
constexpr base::Vector3 viewpoints[] = {
    {250.0f, 4.0f, 340.0f},  {450.0f, 4.0f, 240.0f}, {50.0f, 17.1f, 431.0f}, {250.0f, 4.0f, 240.0f},
    {250.0f, 6.0f, 440.0f},  {50.0f, 8.0f, 240.0f},  {150.0f, 4.0f, 345.0f}, {147.0f, 4.0f, 245.0f},
    {150.0f, 4.0f, 140.0f},  {50.0f, 14.0f, 340.0f}, {350.0f, 4.0f, 445.0f}, {350.0f, 4.0f, 240.0f},
    {150.0f, 13.5f, 445.0f}, {456.0f, 4.0f, 440.0f}, {444.0f, 4.0f, 350.0f}, {346.5f, 4.0f, 344.0f},
    {350.0f, 4.0f, 145.0f},  {54.28f, 4.0f, 145.6f}, {54.28f, 4.0f, 45.0f},  {255.0f, 4.0f, 140.0f},
    {450.0f, 4.0f, 145.0f},
};

FeatureDef At(Symbol symbol, base::Vector2 position, float heading, float halfLength, float halfWidth, float size) {
    return Facing(FeatureAt(symbol, position, halfLength, halfWidth, size), heading);
}

}  // namespace

WorldDescription DemonstrateWorld() {
    WorldDescription d;
    d.name = "Demonstrate";
    d.seed = 20;
    d.origin = {0.0f, 0.0f};
    d.width = 501;
    d.depth = 501;
    d.bounds = {50.0f, 456.0f, 4.0f, 17.1f, 45.0f, 445.0f};
    d.edge = RectangleOutline({10.0f, 10.0f}, {490.0f, 490.0f});
    d.baseHeight = 3.0f;
    d.noise = {{0.2f, 45.0f, 2, 0.5f, 1u}};

    // High ground in the north-west: a plateau at 12.5 m carrying a hill and a marsh, with a ridge running south
    // from it that carries a knoll and ends in a saddle before a last top.
    d.domes.push_back({{100.0f, 445.0f}, 90.0f, 120.0f, 70.0f, 9.5f, 0.55f, true});
    d.ridges.push_back({{{50.0f, 395.0f, 9.5f},
                         {50.0f, 340.0f, 9.0f},
                         {50.0f, 290.0f, 6.0f},
                         {50.0f, 250.0f, 2.0f},
                         {50.0f, 200.0f, 1.5f},
                         {50.0f, 170.0f, 0.0f}},
                        35.0f,
                        true});
    // A hill whose flank holds the re-entrant, one above the terrace, one whose slope the spur runs down, and one
    // behind the cliff.
    d.domes.push_back({{250.0f, 282.0f}, 0.0f, 50.0f, 50.0f, 8.0f, 0.0f, true});
    d.domes.push_back({{150.0f, 395.0f}, 90.0f, 45.0f, 55.0f, 8.0f, 0.0f, true});
    d.domes.push_back({{250.0f, 478.0f}, 90.0f, 50.0f, 45.0f, 9.0f, 0.0f, true});
    d.domes.push_back({{350.0f, 485.0f}, 90.0f, 50.0f, 50.0f, 7.0f, 0.0f, true});

    d.features = {
        At(Symbol::Boulder, {250.0f, 342.6f}, 0.0f, 1.1f, 1.1f, 1.8f),
        At(Symbol::Depression, {450.0f, 250.0f}, 0.0f, 9.0f, 8.0f, 1.8f),
        At(Symbol::Hill, {50.0f, 431.0f}, 0.0f, 32.0f, 28.0f, 4.0f),
        At(Symbol::ReEntrant, {250.0f, 257.0f}, 180.0f, 17.0f, 7.0f, 2.6f),
        At(Symbol::Spur, {250.0f, 447.0f}, 180.0f, 20.0f, 8.0f, 2.6f),
        At(Symbol::Saddle, {50.0f, 240.0f}, 0.0f, 30.0f, 12.0f, 5.0f),
        At(Symbol::Terrace, {150.0f, 357.0f}, 90.0f, 18.0f, 10.0f, 0.0f),
        At(Symbol::Pit, {147.0f, 248.0f}, 0.0f, 1.3f, 1.3f, 1.3f),
        At(Symbol::EarthBank, {150.0f, 142.5f}, 90.0f, 14.0f, 1.5f, 1.6f),
        At(Symbol::Knoll, {50.0f, 340.0f}, 0.0f, 8.0f, 6.5f, 1.6f),
        At(Symbol::Cliff, {350.0f, 449.0f}, 90.0f, 12.0f, 1.0f, 4.0f),
        At(Symbol::BoulderField, {350.0f, 250.0f}, 0.0f, 12.0f, 10.0f, 1.0f),
        At(Symbol::Marsh, {150.0f, 450.0f}, 90.0f, 25.0f, 16.0f, 0.0f),
        At(Symbol::Pond, {456.0f, 428.0f}, 0.0f, 10.0f, 8.0f, 1.4f),
        At(Symbol::DistinctiveTree, {346.5f, 347.2f}, 0.0f, 0.55f, 0.55f, 22.0f),
        At(Symbol::Clearing, {350.0f, 150.0f}, 0.0f, 22.0f, 18.0f, 0.0f),
        At(Symbol::Thicket, {54.28f, 157.0f}, 0.0f, 10.0f, 7.0f, 0.0f),
        At(Symbol::Ruin, {54.28f, 51.0f}, 0.0f, 4.0f, 3.0f, 1.0f),
        // Too small for a contour of its own: the small depression's card.
        At(Symbol::Depression, {450.0f, 151.0f}, 0.0f, 4.0f, 3.5f, 1.5f),
    };
    d.streams = {{"demonstration stream",
                  {{452.0f, 417.0f},
                   {447.0f, 385.0f},
                   {446.5f, 350.0f},
                   {452.0f, 320.0f},
                   {468.0f, 295.0f},
                   {488.0f, 282.0f},
                   {498.0f, 276.0f}},
                  1.5f,
                  0.5f,
                  2.5f,
                  false}};
    d.tracks = {
        {"demonstration path", TrackKind::Path, {{160.0f, 95.0f}, {255.0f, 140.0f}, {300.0f, 195.0f}}},
        {"demonstration side path", TrackKind::Path, {{255.0f, 140.0f}, {320.0f, 95.0f}}},
    };
    d.mosaic = {60.0f, 0.45f, 0.55f, 0.7f, 3u};
    d.forest = {0.8f, 0.6f};

    for (size_t n = 0; n < std::size(viewpoints); ++n) {
        d.anchors.push_back({"demo " + std::to_string(n), viewpoints[n], static_cast<Symbol>(n + 1)});
    }
    return d;
}

}  // namespace kite::content
