// What the run screen tells a player who does not know the run's rules yet, one line at a time:
// - in tilt mode, once the countdown is over and until the phone is tilted past the waking angle, to tilt it
//   (with the keys that do it where a desktop stands in for the phone's sensor);
// - once the countdown is over and until the runner has run through the start, that the start comes first;
// - for a few seconds after the runner reaches a control before the start, why the control did nothing.
// Nothing shows while the run is held (paused or asking) or once the start is passed.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/behaviour.h"

namespace kite::engine {
class GameObject;
class Scene;
class Text;
}  // namespace kite::engine

namespace kite::game {

class PlaerAccal;
class startBtn;

struct RunPromptsDef {
    // The prompt's backing, hidden while there is nothing to say, and its line.
    engine::GameObject* panel = nullptr;
    engine::Text* text = nullptr;
    // The runner's controller, whose tilt steering may still wait for the waking tilt.
    const PlaerAccal* runner = nullptr;
    // The start button, whose countdown begins the run.
    const startBtn* start = nullptr;
};

class RunPrompts final : public engine::Behaviour {
public:
    // The name of the object that carries the script; it stays active while the prompt is hidden.
    static constexpr const char* objectName = "RunPrompts";
    static constexpr std::string_view tiltToRun = "Tilt the phone to run";
    static constexpr std::string_view runThroughStart = "Run through the start";
    static constexpr std::string_view startFirst = "Run through the start first: controls count after it";
    // How long the word about a control reached too early stays up.
    static constexpr float messageSeconds = 3.0f;

    explicit RunPrompts(const RunPromptsDef& def = {}) : def_(def) {}

    void OnCreate() override;
    void OnFrame() override;

    // A control was reached while the start was still due: says so in the scene's prompt, if it has one.
    static void ControlBeforeStartIn(engine::Scene& scene);
    void ControlBeforeStart();

    // The line on show, empty when the prompt is hidden.
    std::string Shown() const;

private:
    bool StartDue() const;
    std::string LineNow(bool startDue) const;

    RunPromptsDef def_;
    float messageLeft_ = 0.0f;
};

}  // namespace kite::game
