/*
 * Turns a request to picture a world into a camera and a furnished landscape, after a check that
 * can refuse it in one line. CheckWorldView and BuildWorldViewScene resolve the request in the
 * same order: the densest view first, then a feature from 0 up, then a catalogue position. Both
 * ask GameContent for the generated world by name. The build finds the eye with DensestView or,
 * for a position seen from a distance, by comparing eight directions with Obstacles. Ground points
 * are Vector2 whose y is the world's z.
 */
#include "game/world/world_view_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "base/printable.h"
#include "content/world/world_catalogue.h"
#include "engine/core/engine.h"
#include "game/state/skies.h"
#include "game/world/course_models.h"
#include "game/world/game_content.h"
#include "game/world/world_view.h"

namespace kite::game {

namespace {

constexpr float eyeHeight = 1.7f;
// The feature a position asks for stands within this many metres of it.
constexpr float featureSearch = 40.0f;

// Trees within this distance of the line of sight count as blocking it.
int Obstacles(const content::World& world, base::Vector2 eye, base::Vector2 target) {
    int count = 0;
    const base::Vector2 line = target - eye;
    const float length = line.Magnitude();
    for (const content::Tree& tree : world.trees) {
        const base::Vector2 p{tree.position.x, tree.position.z};
        // How far along the line the trunk stands, 0 at the eye and 1 at the target. The floor on
        // the squared length keeps the division defined when the two coincide.
        const float t = base::Vector2::Dot(p - eye, line) / std::max(length * length, 1e-4f);
        if (t < 0.0f || t > 1.0f) {
            continue;
        }
        // Measured from the nearest point of the line: looking from (0, 0) to (10, 0), a trunk of
        // radius 0.3 at (5, 0.8) has t 0.5 and stands 0.8 off, under 0.9, so it counts.
        if ((p - (eye + line * t)).Magnitude() < tree.trunkRadius + 0.6f) {
            ++count;
        }
    }
    return count;
}

// How far the densest view counts what it sees, and the grid it counts on.
constexpr float denseRange = 150.0f;
constexpr float denseCell = 10.0f;

// The eye and the point looked at of the view with the most placed things in its sixty degrees.
std::pair<base::Vector2, base::Vector2> DensestView(const content::World& world) {
    // Counts the placed things into cells once, then sums cells for each eye and heading, so the
    // cost of a view does not grow with the number of trees.
    const base::Vector2 origin = world.heights.Origin();
    const base::Vector2 far = world.heights.FarCorner();
    // The extra column holds the far edge: over 400 m there are 41 columns, and a tree at exactly
    // 400 m falls in column 40.
    const int columns = std::max(1, static_cast<int>((far.x - origin.x) / denseCell) + 1);
    const int rows = std::max(1, static_cast<int>((far.y - origin.y) / denseCell) + 1);
    std::vector<int> counts(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    const auto add = [&](base::Vector3 p) {
        // Clamped so that a thing outside the height samples' bounds is counted in the nearest
        // edge cell instead of indexing past the array.
        const int i = std::clamp(static_cast<int>((p.x - origin.x) / denseCell), 0, columns - 1);
        const int j = std::clamp(static_cast<int>((p.z - origin.y) / denseCell), 0, rows - 1);
        ++counts[static_cast<size_t>(j) * static_cast<size_t>(columns) + static_cast<size_t>(i)];
    };
    for (const content::Tree& tree : world.trees) {
        add(tree.position);
    }
    for (const content::Bush& bush : world.bushes) {
        add(bush.position);
    }
    for (const content::Boulder& boulder : world.boulders) {
        add(boulder.position);
    }
    // Starts below 0 so that the first eye inside the edge is taken even if it sees nothing. The
    // view set here is returned only when no tried eye is inside.
    int best = -1;
    std::pair<base::Vector2, base::Vector2> view{origin, origin + base::Vector2{0.0f, 10.0f}};
    const int reach = static_cast<int>(denseRange / denseCell);
    // Eyes are tried at the centre of every fourth cell each way, 40 m apart.
    for (int j = 0; j < rows; j += 4) {
        for (int i = 0; i < columns; i += 4) {
            const base::Vector2 eye =
                origin + base::Vector2{static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f} * denseCell;
            if (!world.InsideEdge(eye)) {
                continue;
            }
            for (int k = 0; k < 8; ++k) {
                // Steps of 45 degrees, so the sixty-degree views of neighbouring headings overlap.
                const float angle = std::numbers::pi_v<float> * static_cast<float>(k) / 4.0f;
                const base::Vector2 heading{std::cos(angle), std::sin(angle)};
                int seen = 0;
                for (int dj = -reach; dj <= reach; ++dj) {
                    for (int di = -reach; di <= reach; ++di) {
                        const int ci = i + di;
                        const int cj = j + dj;
                        if (ci < 0 || cj < 0 || ci >= columns || cj >= rows) {
                            continue;
                        }
                        const base::Vector2 offset{static_cast<float>(di), static_cast<float>(dj)};
                        const float length = offset.Magnitude();
                        // 0.866 is the cosine of 30 degrees, half the view. Scaling it by the
                        // length saves normalising: for heading (1, 0), offset (10, 5) gives 10
                        // against 9.68 and counts, while (10, 6) gives 10 against 10.10 and does
                        // not. The eye's own cell has no direction and counts for every heading.
                        if (length > static_cast<float>(reach) ||
                            (length > 0.0f && base::Vector2::Dot(offset, heading) < 0.866f * length)) {
                            continue;
                        }
                        seen +=
                            counts[static_cast<size_t>(cj) * static_cast<size_t>(columns) + static_cast<size_t>(ci)];
                    }
                }
                // Strictly more, so among equal views the first found stays and the same world
                // gives the same picture.
                if (seen > best) {
                    best = seen;
                    view = {eye, eye + heading * 20.0f};
                }
            }
        }
    }
    return view;
}

// What a world has of things numbered from 0, for the line that refuses a number it has not.
std::string NumberedFrom0(const std::string& what, size_t count) {
    // Zero is handled apart because count - 1 would wrap around; a count of 3 reads "features 0 to
    // 2".
    return count == 0 ? "no " + what + "s" : what + "s 0 to " + std::to_string(count - 1);
}

}  // namespace

// Returns the first objection, testing world, sky and distance before the one selector the build
// will use. Selectors that are overridden go unchecked: with densest set, a wrong feature or
// anchor is not refused.
std::optional<std::string> CheckWorldView(const WorldViewDef& def, GameContent& gameContent, base::Log& log) {
    const auto list = [](const auto& names) {
        std::string text;
        for (const auto& name : names) {
            text += (text.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        return text;
    };
    const std::optional<content::WorldDescription> description = content::DescribeWorld(def.world);
    if (!description.has_value()) {
        return "no world named \"" + base::Printable(def.world) + "\" (the worlds are " + list(content::WorldNames()) +
               ")";
    }
    const bool knownSky =
        std::any_of(namedSkies.begin(), namedSkies.end(), [&def](const NamedSky& sky) { return sky.name == def.sky; });
    if (!knownSky) {
        std::vector<std::string_view> skies;
        skies.reserve(namedSkies.size());
        for (const NamedSky& sky : namedSkies) {
            skies.push_back(sky.name);
        }
        return "no sky named \"" + base::Printable(def.sky) + "\" (the skies are " + list(skies) + ")";
    }
    // The finite test is needed for NaN, which compares false with both bounds and would otherwise
    // pass.
    if (!std::isfinite(def.viewDistance) || def.viewDistance < 0.0f || def.viewDistance > worldViewMaxDistance) {
        return "the view distance must be a number of metres from 0 to " + base::FormatNumber(worldViewMaxDistance);
    }
    if (def.densest) {
        return std::nullopt;
    }
    if (def.feature >= 0) {
        // Only this selector needs the generated world; positions are counted from the description
        // alone, without generating.
        const content::World* world = gameContent.GetWorld(def.world, log);
        if (world == nullptr) {
            return "the world \"" + def.world + "\" did not generate";
        }
        if (static_cast<size_t>(def.feature) >= world->features.size()) {
            return "\"" + def.world + "\" has " + NumberedFrom0("feature", world->features.size()) +
                   "; there is no feature " + std::to_string(def.feature);
        }
        return std::nullopt;
    }
    // Only -1 means that no feature is asked for; numbers from 0 up have already returned above.
    if (def.feature < -1) {
        return "a feature is numbered from 0";
    }
    // The sign is tested before the cast, which would turn a negative anchor into a huge index.
    if (def.anchor < 0 || static_cast<size_t>(def.anchor) >= description->anchors.size()) {
        return "\"" + def.world + "\" has " + NumberedFrom0("position", description->anchors.size()) +
               "; there is no position " + std::to_string(def.anchor);
    }
    return std::nullopt;
}

// The camera and sky are set before anything that can fail, so an early return still leaves both.
// The feature and anchor indexes are tested again here, because nothing forces a caller to run
// CheckWorldView first.
void BuildWorldViewScene(engine::Scene& scene, const WorldViewDef& def) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    scene.SetSky(SkyNamed(def.sky));
    base::Log& log = scene.GetEngine().GetLog();
    const std::optional<content::WorldDescription> description = content::DescribeWorld(def.world);
    if (!description.has_value()) {
        log.Write("World view: no world named \"" + def.world + "\"");
        return;
    }
    // The same world the checks counted the features of, generated once.
    const content::World* generated = GameContent::Of(scene.GetEngine()).GetWorld(def.world, log);
    if (generated == nullptr) {
        log.Write("World view: the world \"" + def.world + "\" did not generate");
        return;
    }
    const content::World& world = *generated;
    AddWorldView(scene, world);
    if (def.densest) {
        const auto [eye, target] = DensestView(world);
        const base::Vector3 eyePosition{eye.x, world.heights.HeightAt(eye.x, eye.y) + eyeHeight, eye.y};
        // The target takes the eye's height, so the camera looks level whatever the ground does
        // ahead.
        const base::Vector3 look{target.x, eyePosition.y, target.y};
        camera.GetTransform().SetPosition(eyePosition);
        camera.GetTransform().SetRotation(base::Quaternion::LookRotation(look - eyePosition));
        return;
    }
    content::CatalogueAnchor anchor;
    if (def.feature >= 0) {
        if (static_cast<size_t>(def.feature) >= world.features.size()) {
            log.Write("World view: \"" + def.world + "\" has no feature " + std::to_string(def.feature));
            return;
        }
        const content::Feature& chosen = world.features[static_cast<size_t>(def.feature)];
        // A flag stands beside its feature, on the side the runner comes from.
        const base::Vector3 beside{chosen.position.x, chosen.position.y,
                                   chosen.position.z - std::min(chosen.halfWidth + 1.0f, 4.0f)};
        // A half width of 2 puts the flag 3 m toward lower z; from 3 upward it stays at 4 m.
        // Written as an anchor, the feature then follows the same path as a catalogue position.
        anchor = {chosen.name, beside, chosen.symbol};
    } else if (def.anchor >= 0 && static_cast<size_t>(def.anchor) < description->anchors.size()) {
        anchor = description->anchors[static_cast<size_t>(def.anchor)];
    } else {
        log.Write("World view: \"" + def.world + "\" has no position " + std::to_string(def.anchor));
        return;
    }
    log.Write("World view: " + def.world + ", " + anchor.name + " (" + std::string(content::SymbolName(anchor.symbol)) +
              ")");
    const base::Vector2 place{anchor.position.x, anchor.position.z};
    const float ground = world.heights.HeightAt(place.x, place.y);

    // The feature the position is about, when it asks for one.
    const content::Feature* feature = nullptr;
    // Starting at the search limit lets one comparison do both jobs: nothing at 40 m or more is
    // taken, and each nearer candidate replaces the last.
    float nearest = featureSearch;
    if (anchor.symbol != content::Symbol::Finish) {
        for (const content::Feature* candidate : world.FeaturesOf(content::FeatureSymbolOf(anchor.symbol))) {
            const float distance = (base::Vector2{candidate->position.x, candidate->position.z} - place).Magnitude();
            if (distance < nearest) {
                nearest = distance;
                feature = candidate;
            }
        }
    }

    // Stands at the height field's ground, not the anchor's own height. A Finish position whose
    // name contains neither "start" nor "finish" keeps this object without a model; a name with
    // both gets the start.
    engine::GameObject& furniture = scene.CreateObject(anchor.name);
    furniture.GetTransform().SetPosition({place.x, ground, place.y});
    // Catalogue positions without a feature are the start, the finish and where the runner waits.
    if (anchor.symbol != content::Symbol::Finish) {
        AddControlFlagModel(furniture);
    } else if (anchor.name.find("start") != std::string::npos) {
        AddStartModel(furniture);
    } else if (anchor.name.find("finish") != std::string::npos) {
        AddFinishModel(furniture);
    }

    base::Vector2 eye = place;
    base::Vector2 target = feature != nullptr ? base::Vector2{feature->position.x, feature->position.z} : place;
    if (def.viewDistance > 0.0f) {
        // Of eight ways to stand back, the one whose view of the position the fewest trees block.
        int fewest = std::numeric_limits<int>::max();
        for (int k = 0; k < 8; ++k) {
            // The first angle, 1.5 pi, stands back toward lower z, the side where a feature's flag
            // is put; each step turns 45 degrees. Ties keep the earlier way, so this one wins in
            // open ground.
            const float angle = std::numbers::pi_v<float> * (static_cast<float>(k) / 4.0f + 1.5f);
            const base::Vector2 candidate = place + base::Vector2{std::cos(angle), std::sin(angle)} * def.viewDistance;
            const int blocked = Obstacles(world, candidate, place);
            // Outside the mapped area only when no way stays inside it.
            const int penalty = world.InsideEdge(candidate) ? 0 : 1000000;
            // The penalty outweighs the tree counts: a place outside with 3 trees scores 1000003
            // and loses to one inside with 200. If all eight are outside, the fewest trees still
            // decide.
            if (blocked + penalty < fewest) {
                fewest = blocked + penalty;
                eye = candidate;
            }
        }
        target = place;
    } else if (feature == nullptr || (target - place).Magnitude() < 1.0f) {
        // With the feature missing or underfoot the camera would point almost straight down, so it
        // looks 10 m toward higher z instead.
        target = place + base::Vector2{0.0f, 10.0f};
    }
    const base::Vector3 eyePosition{eye.x, world.heights.HeightAt(eye.x, eye.y) + eyeHeight, eye.y};
    // Aims 0.6 m above the ground, so on level ground from 10 m away the camera tilts down about 6
    // degrees.
    const base::Vector3 look{target.x, world.heights.HeightAt(target.x, target.y) + 0.6f, target.y};
    camera.GetTransform().SetPosition(eyePosition);
    camera.GetTransform().SetRotation(base::Quaternion::LookRotation(look - eyePosition));
}

}  // namespace kite::game
