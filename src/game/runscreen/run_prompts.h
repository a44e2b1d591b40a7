// What the run screen tells a player who does not know the run's rules yet, one line at a time:
// - in tilt mode, once the countdown is over and until the phone is tilted past the waking angle, to tilt it
//   (with the keys that do it where a desktop stands in for the phone's sensor);
// - once the countdown is over and until the runner has run through the start, that the start comes first;
// - for a few seconds after the runner reaches a control before the start, why the control did nothing.
// Past the start, two first-run hints, each shown until it has done its work and then never again: to tap the
// left half for the map (until the player first opens it), then, for a few seconds, what the control symbol says.
// Nothing shows while the run is held (paused or asking).
#pragma once

#include <cstdint>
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
    static constexpr std::string_view mapHint = "Tap the left half for the map";
    static constexpr std::string_view symbolHint = "The symbol says what the control stands on";
    // How long the word about a control reached too early and the symbol hint stay up.
    static constexpr float messageSeconds = 3.0f;
    static constexpr float symbolHintSeconds = 6.0f;
    // Our own preference: the first-run hints done with, one bit each (1 the map's, 2 the symbol's).
    static constexpr std::string_view hintsDoneKey = "FirstRunHints";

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
    // The first-run hint due now, past the start; empty when none is. Marks the hints that are done with.
    std::string HintNow();

    RunPromptsDef def_;
    float messageLeft_ = 0.0f;
    int32_t hintsDone_ = 0;
    float symbolHintShown_ = 0.0f;
};

}  // namespace kite::game
