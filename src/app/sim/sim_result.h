// What the course bot is asked to play and what came of it, with the two ways `kite sim` writes it out: one JSON
// object for programs, a few lines for people.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kite::app {

// How the bot steers, as the player chooses it in the settings ("Control" 0 and 1).
enum class SimControl {
    Tilt,
    Joystick,
};

std::string_view ControlName(SimControl control);

struct SimOptions {
    // A map and a distance as the course catalogue names them.
    std::string map = "Study map";
    std::string distance = "For beginer";
    // The runner level: 0 beginner (what a fresh install runs at), 1 amateur, 2 elite.
    int level = 0;
    SimControl control = SimControl::Tilt;
    // Seconds of each headless frame; the physics keeps its own fixed step, so a longer frame only means fewer
    // frames (and fewer steering decisions) per simulated second.
    float frameTime = 0.05f;
    // Seconds of run past the course's time limit before the bot gives up.
    float limitMargin = 60.0f;
    // Also write the developer log to stderr.
    bool echoLog = false;
};

struct SimPunch {
    // 1 for the first control of the course.
    int control = 0;
    // Seconds of run from the start signal.
    float time = 0.0f;
};

struct SimPrefWrite {
    std::string key;
    // The last value written under the key.
    std::variant<int32_t, float, std::string> value;
};

struct SimResult {
    SimOptions options;
    // The finish counted: every control punched in order and the run still on when the runner came in.
    bool finished = false;
    // Seconds of run from the start signal to the finish, or to where the bot gave up; pauses do not count.
    float time = 0.0f;
    // The whole seconds the run screen's clock shows.
    int32_t clock = 0;
    std::vector<SimPunch> punches;
    // The keys written from the run scene's load to the end of the run, in the order of their first write.
    std::vector<SimPrefWrite> prefs;
    // Everything the bot ran, loading and countdown included.
    double simulatedSeconds = 0.0;
    int64_t frames = 0;
    // Wall-clock seconds from the run scene's load until it was ready to play, and of the play after it: what the
    // bot's own speed is measured by, never part of the game.
    double loadSeconds = 0.0;
    double wallSeconds = 0.0;
    // The id the run history gave the finished run, when the bot's run was stored in one.
    std::optional<int64_t> storedRun;
};

// One JSON object on one line: the course, finished, the time, the punches and the preferences written.
std::string ToJson(const SimResult& result);
// A few lines for a person at a terminal.
std::string ToSummary(const SimResult& result);

}  // namespace kite::app
