// The finish card of the run screen: once the finish has ended a run it tells what happened, the time, the course's
// best time and whether this run beat it (at the elite level, the one that keeps best times), the fast-time mark
// when the run earned it and the distance it opened, with buttons to run again or leave. It only tells: what the
// finish stores and shows is the finish's own.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "game/run/finish_result.h"

namespace kite::engine {
class GameObject;
class Scene;
class Text;
}  // namespace kite::engine

namespace kite::game {

struct FinishCardDef {
    // The card, built hidden.
    engine::GameObject* card = nullptr;
    engine::Text* time = nullptr;
    engine::Text* best = nullptr;
    engine::Text* unlocked = nullptr;
    // The fast-time mark, shown only when this run earned it.
    engine::GameObject* fastMark = nullptr;
};

// The card's lines for one finish.
struct FinishCardLines {
    std::string time;
    std::string best;
    std::string unlocked;
    bool fast = false;
};

class FinishCard final : public engine::Behaviour {
public:
    // The name of the object that carries the card's script; it stays active while the card is hidden.
    static constexpr const char* objectName = "FinishCard";

    explicit FinishCard(const FinishCardDef& def = {}) : def_(def) {}

    void OnCreate() override;

    static FinishCardLines LinesFor(const FinishResult& result);
    // Shows the scene's card for the result; a scene without a card shows none. Whether it was shown.
    static bool ShowIn(engine::Scene& scene, const FinishResult& result);
    void Show(const FinishResult& result);
    // The finish offers an advert; with the card up, the offer waits until the player leaves the card, so that
    // the advert does not cover the moment of finishing. Called on every way out of the run screen: offers the
    // advert once if the card has been shown.
    static void OfferAdvertOnLeaving(engine::Scene& scene);

private:
    FinishCardDef def_;
    bool advertDue_ = false;
};

}  // namespace kite::game
