// What the run screen shows beside the run's sounds, so that a player with the sound off still knows:
// - a punch flashes the screen, pops the next control's number in and buzzes the phone where it has a vibrator;
// - running into a trunk, a fence or a bank too steep to climb shades the screen for a moment.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::engine {
class GameObject;
class Image;
class Scene;
}  // namespace kite::engine

namespace kite::game {

class PlaerAccal;

struct RunFeedbackDef {
    // Over the whole screen, clear at rest: the punch's flash and the bump's shade.
    engine::Image* flash = nullptr;
    engine::Image* shade = nullptr;
    // The next control's number, popped in at each punch.
    engine::GameObject* number = nullptr;
    // The runner's controller, which counts the bumps.
    const PlaerAccal* runner = nullptr;
};

class RunFeedback final : public engine::Behaviour {
public:
    // The name of the object that carries the script.
    static constexpr const char* objectName = "RunFeedback";
    static constexpr float flashSeconds = 0.35f;
    static constexpr float popSeconds = 0.45f;
    static constexpr float shadeSeconds = 0.4f;
    static constexpr int buzzMilliseconds = 80;

    explicit RunFeedback(const RunFeedbackDef& def = {}) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

    // A control was punched: shows it in the scene's run screen, if it has one.
    static void PunchIn(engine::Scene& scene);
    void Punch();
    // Ends the flash, the shade and the number's pop at once, as after a runner placed by hand rather than run
    // there (the posed pictures): the scene's run screen, if it has one.
    static void SettleIn(engine::Scene& scene);
    void Settle();

    // How much the flash and the shade show now, 0 (not at all) to their strongest, and how big the number is.
    float FlashStrength() const;
    float ShadeStrength() const;
    float NumberScale() const;

private:
    void Show();

    RunFeedbackDef def_;
    float sincePunch_ = flashSeconds + popSeconds;
    float sinceBump_ = shadeSeconds;
    int bumpsSeen_ = 0;
};

}  // namespace kite::game
