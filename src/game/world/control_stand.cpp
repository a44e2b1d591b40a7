#include "game/world/control_stand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/quaternion.h"
#include "base/vector3.h"
#include "content/world/shape_math.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/run_pictures.h"
#include "game/state/globall_obj.h"

namespace kite::game {

namespace {

// Room the runner's body and eyes need around the spot, metres.
constexpr float bodyClearance = 0.6f;
// The last stretch of the line of sight, metres, belongs to the object and the feature beside it.
constexpr float ownGround = 1.2f;
// Blocked sight costs more than any turn or change of distance.
constexpr float blockedCost = 100.0f;
// A trunk this near the eye and ahead fills a side of the view.
constexpr float crowdingReach = 1.6f;
constexpr float crowdingCost = 6.0f;
// Looking level, an object further below the eye than this slope sits low in the view, under the run buttons.
constexpr float steepestLookDown = 0.2f;
constexpr float lookDownCost = 40.0f;
// Heights of the eye over its ground and of the flag's middle over its own.
constexpr float eyeHeight = 1.7f;
constexpr float flagHeight = 0.8f;

base::Vector2 Flat(base::Vector3 p) {
    return {p.x, p.z};
}

// Inside a rectangle of half sizes (halfLength along axis, halfWidth across) grown by margin.
bool InsideBox(base::Vector2 p, base::Vector2 centre, base::Vector2 axis, float halfLength, float halfWidth,
               float margin) {
    const base::Vector2 d = p - centre;
    const base::Vector2 across{axis.y, -axis.x};
    return std::abs(base::Vector2::Dot(d, axis)) < halfLength + margin &&
           std::abs(base::Vector2::Dot(d, across)) < halfWidth + margin;
}

bool SpotIsFree(const content::World& world, base::Vector2 spot) {
    if (!world.InsideEdge(spot) || world.ground.ClassAt(spot.x, spot.y) == content::GroundClass::Water) {
        return false;
    }
    for (const content::Tree& tree : world.trees) {
        if ((Flat(tree.position) - spot).Magnitude() < tree.trunkRadius + bodyClearance) {
            return false;
        }
    }
    for (const content::Boulder& boulder : world.boulders) {
        if ((Flat(boulder.position) - spot).Magnitude() < boulder.radius + bodyClearance) {
            return false;
        }
    }
    for (const content::Bush& bush : world.bushes) {
        if ((Flat(bush.position) - spot).Magnitude() < bush.radius + bodyClearance) {
            return false;
        }
    }
    for (const content::Cliff& cliff : world.cliffs) {
        if (content::DistanceToSegment(spot, Flat(cliff.a), Flat(cliff.b)) < bodyClearance * 2.0f) {
            return false;
        }
    }
    for (const content::Building& building : world.buildings) {
        if (InsideBox(spot, Flat(building.centre), building.axis, building.halfLength, building.halfWidth,
                      bodyClearance)) {
            return false;
        }
    }
    for (const content::Ruin& ruin : world.ruins) {
        if (InsideBox(spot, Flat(ruin.centre), ruin.axis, ruin.halfLength, ruin.halfWidth, bodyClearance)) {
            return false;
        }
    }
    return true;
}

float Cross(base::Vector2 a, base::Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

bool SegmentsCross(base::Vector2 a, base::Vector2 b, base::Vector2 c, base::Vector2 d) {
    const float abC = Cross(b - a, c - a);
    const float abD = Cross(b - a, d - a);
    const float cdA = Cross(d - c, a - c);
    const float cdB = Cross(d - c, b - c);
    return abC * abD < 0.0f && cdA * cdB < 0.0f;
}

// Trunks, bushes and boulders that stand in the line from the eye to the object, short of the object itself.
int Blockers(const content::World& world, base::Vector2 eye, base::Vector2 target) {
    const base::Vector2 line = target - eye;
    const float length = line.Magnitude();
    if (length <= ownGround) {
        return 0;
    }
    const base::Vector2 end = eye + line * ((length - ownGround) / length);
    int count = 0;
    const auto add = [&](base::Vector3 at, float radius) {
        if (content::DistanceToSegment(Flat(at), eye, end) < radius) {
            ++count;
        }
    };
    for (const content::Tree& tree : world.trees) {
        add(tree.position, tree.trunkRadius + 0.1f);
    }
    for (const content::Bush& bush : world.bushes) {
        add(bush.position, bush.radius + 0.3f);
    }
    for (const content::Boulder& boulder : world.boulders) {
        add(boulder.position, boulder.radius);
    }
    // A rock face between hides what stands at its foot, however near.
    for (const content::Cliff& cliff : world.cliffs) {
        if (SegmentsCross(eye, target, Flat(cliff.a), Flat(cliff.b))) {
            ++count;
        }
    }
    // Ground that rises above the line from the eye to the flag: a crest, a spur's shoulder.
    const float eyeY = world.heights.HeightAt(eye.x, eye.y) + eyeHeight;
    const float flagY = world.heights.HeightAt(target.x, target.y) + flagHeight;
    constexpr float sampleStep = 0.5f;
    for (float along = sampleStep; along < length - ownGround; along += sampleStep) {
        const float t = along / length;
        const base::Vector2 p = eye + line * t;
        if (world.heights.HeightAt(p.x, p.y) > eyeY + (flagY - eyeY) * t - 0.1f) {
            ++count;
            break;
        }
    }
    return count;
}

// Trunks close enough to the eye, ahead of it, to fill part of the view.
int Crowding(const content::World& world, base::Vector2 eye, base::Vector2 target) {
    const base::Vector2 ahead = target - eye;
    int count = 0;
    for (const content::Tree& tree : world.trees) {
        const base::Vector2 offset = Flat(tree.position) - eye;
        if (offset.Magnitude() < crowdingReach + tree.trunkRadius && base::Vector2::Dot(offset, ahead) > 0.0f) {
            ++count;
        }
    }
    return count;
}

// The run screen's next-control panel, as it reads on the way to control n: its number and its symbol.
void ShowNextControl(engine::Scene& scene, int control) {
    const SymbolList* symbols = GloballObj::znaks;
    if (control < 1 || symbols == nullptr || static_cast<size_t>(control) > symbols->size()) {
        return;
    }
    if (engine::GameObject* number = scene.Find("KP")) {
        if (auto* text = number->GetComponent<engine::Text>()) {
            text->SetText(std::to_string(control));
        }
    }
    if (engine::GameObject* symbol = scene.Find("znak")) {
        if (auto* image = symbol->GetComponent<engine::Image>()) {
            ShowPicture(scene.GetEngine(), *image, SymbolPath((*symbols)[static_cast<size_t>(control - 1)]));
        }
    }
}

// Where a posed runner looks at a flag from: the way it came along the leg, a few metres back; a depression from
// beyond its rim, so that the hollow is in view round the flag rather than under the runner's feet; a re-entrant
// from down its floor, looking up into it between its sides; a saddle from the side the leg comes from, across its
// ridge, with a top on either hand. Never so far back that the forest hides the ground.
struct Viewpoint {
    base::Vector2 from;
    float back = 5.0f;
};

Viewpoint ViewOf(const content::World& world, base::Vector2 flag, base::Vector2 legFrom) {
    constexpr float beyondEdge = 4.0f;
    constexpr float furthest = 16.0f;
    constexpr float landformNearest = 7.0f;
    constexpr float landformFurthest = 12.0f;
    Viewpoint view{legFrom, 5.0f};
    for (const content::Feature& feature : world.features) {
        if (!feature.Covers(flag, 1.0f)) {
            continue;
        }
        const base::Vector2 axis = feature.axis;
        switch (feature.symbol) {
            case content::Symbol::Depression:
                view.back = std::max(view.back,
                                     std::min(std::max(feature.halfLength, feature.halfWidth) + beyondEdge, furthest));
                break;
            case content::Symbol::ReEntrant:
                // The axis points downhill, out of the re-entrant's mouth.
                view.from = flag + axis * 50.0f;
                view.back = std::clamp(feature.halfLength * 0.7f, landformNearest, landformFurthest);
                break;
            case content::Symbol::Saddle: {
                // The axis runs along the ridge; the view crosses it.
                base::Vector2 across{-axis.y, axis.x};
                if (base::Vector2::Dot(legFrom - flag, across) < 0.0f) {
                    across = across * -1.0f;
                }
                view.from = flag + across * 50.0f;
                view.back = std::clamp(feature.halfWidth + beyondEdge, landformNearest, landformFurthest);
                break;
            }
            default:
                break;
        }
    }
    return view;
}

}  // namespace

std::string ControlStand::ObjectName(int control) {
    return control == 0 ? std::string("Start(Clone)") : "KP_" + std::to_string(control) + "(Clone)";
}

base::Vector2 ControlStand::Spot(const content::World& world, base::Vector2 target, base::Vector2 from,
                                 float distance) {
    base::Vector2 back = from - target;
    back = back.Magnitude() > 0.01f ? back * (1.0f / back.Magnitude()) : base::Vector2{0.0f, -1.0f};
    // Turns away from the leg, degrees, and distances as fractions of the one asked for, nearest first.
    constexpr std::array<float, 11> turns = {0.0f,   20.0f, -20.0f, 40.0f,  -40.0f, 60.0f,
                                             -60.0f, 90.0f, -90.0f, 135.0f, -135.0f};
    constexpr std::array<float, 6> scales = {1.0f, 0.8f, 1.25f, 0.6f, 1.5f, 2.0f};
    base::Vector2 best = target + back * distance;
    float bestCost = std::numeric_limits<float>::max();
    for (const float turn : turns) {
        const float radians = turn * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        const base::Vector2 way{back.x * c - back.y * s, back.x * s + back.y * c};
        for (const float scale : scales) {
            const base::Vector2 spot = target + way * (distance * scale);
            if (!SpotIsFree(world, spot)) {
                continue;
            }
            const float drop = world.heights.HeightAt(spot.x, spot.y) + eyeHeight -
                               world.heights.HeightAt(target.x, target.y) - flagHeight;
            const float cost = static_cast<float>(Blockers(world, spot, target)) * blockedCost +
                               static_cast<float>(Crowding(world, spot, target)) * crowdingCost +
                               (drop > steepestLookDown * distance * scale ? lookDownCost : 0.0f) +
                               std::abs(turn) / 20.0f + std::abs(scale - 1.0f) * 4.0f;
            if (cost < bestCost) {
                bestCost = cost;
                best = spot;
            }
        }
    }
    return best;
}

bool ControlStand::StandRunner(engine::Scene& scene, const content::World& world, int control, std::string& error) {
    engine::GameObject* runner = scene.Find("Runner");
    engine::GameObject* object = scene.Find(ObjectName(control));
    if (runner == nullptr || object == nullptr) {
        error = runner == nullptr ? "the scene has no runner" : "the course has no \"" + ObjectName(control) + "\"";
        return false;
    }
    engine::GameObject* previous = runner;
    if (control == 1) {
        previous = scene.Find(ObjectName(0));
    } else if (control > 1) {
        previous = scene.Find(ObjectName(control - 1));
    }
    const base::Vector2 target = Flat(object->GetTransform().Position());
    const base::Vector2 from = previous != nullptr ? Flat(previous->GetTransform().Position()) : target;
    // The start's banner stands high: from further back it is in view whole.
    const Viewpoint view = control == 0 ? Viewpoint{from, 9.0f} : ViewOf(world, target, from);
    const base::Vector2 spot = Spot(world, target, view.from, view.back);
    const base::Vector2 look = target - spot;
    const float heading = std::atan2(look.x, look.y) * 180.0f / std::numbers::pi_v<float>;
    // Just above the ground, so that the next physics step settles the runner onto it.
    runner->GetTransform().SetPosition({spot.x, world.heights.HeightAt(spot.x, spot.y) + 0.05f, spot.y});
    runner->GetTransform().SetRotation(base::Quaternion::Euler(0.0f, heading, 0.0f));
    // The compass card turns with the runner: its turn about the screen's normal is the runner's heading.
    if (engine::GameObject* compass = scene.Find("compass")) {
        compass->GetTransform().SetEulerAngles({0.0f, 0.0f, heading});
    }
    // The start button leaves the screen when the countdown ends.
    if (control > 0) {
        if (engine::GameObject* startButton = scene.Find("StartBtn")) {
            startButton->GetTransform().SetPosition({0.0f, 100000.0f, 0.0f});
        }
    }
    ShowNextControl(scene, control);
    return true;
}

bool ControlStand::PunchBefore(engine::Scene& scene, int control, std::string& error) {
    for (int passed = 0; passed < control; ++passed) {
        if (!Pass(scene, passed, error)) {
            return false;
        }
    }
    return true;
}

bool ControlStand::Pass(engine::Scene& scene, int control, std::string& error) {
    engine::GameObject* runner = scene.Find("Runner");
    engine::Collider* body = runner != nullptr ? runner->GetComponent<engine::Collider>() : nullptr;
    engine::GameObject* object = scene.Find(ObjectName(control));
    if (body == nullptr || object == nullptr) {
        error = body == nullptr ? "the scene has no runner" : "the course has no \"" + ObjectName(control) + "\"";
        return false;
    }
    scene.Call([&] {
        for (engine::Behaviour* behaviour : object->GetComponents<engine::Behaviour>()) {
            behaviour->OnTriggerEnter(*body);
        }
    });
    return true;
}

}  // namespace kite::game
