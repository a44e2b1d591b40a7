/*
 * Turns a SimResult into text, once as one line of JSON and once as a few lines for a terminal.
 * Both writers only read the result and walk it in the same order: course, outcome, punches,
 * preferences, then the stored run if there is one. They share ControlName for the steering and
 * ValueText for preference values, so a change to either shows in both outputs.
 */
#include "app/sim/sim_result.h"

#include "app/json_text.h"
#include "base/format.h"
#include "game/movement/run_clock.h"

namespace kite::app {

namespace {

// Tries the number types first, which leaves the string as the last case. Strings keep their JSON
// quotes, so the number 3 gives 3 and the text 3 gives "3", in the summary as well.
std::string ValueText(const SimPrefWrite& write) {
    if (const int32_t* i = std::get_if<int32_t>(&write.value)) {
        return std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&write.value)) {
        return JsonNumber(static_cast<double>(*f));
    }
    return JsonQuoted(std::get<std::string>(write.value));
}

}  // namespace

std::string_view ControlName(SimControl control) {
    return control == SimControl::Joystick ? "joystick" : "tilt";
}

std::string ToJson(const SimResult& result) {
    const SimOptions& course = result.options;
    std::string json = "{\"map\":" + JsonQuoted(course.map) + ",\"distance\":" + JsonQuoted(course.distance) +
                       ",\"level\":" + std::to_string(course.level) +
                       ",\"control\":" + JsonQuoted(ControlName(course.control)) +
                       ",\"finished\":" + (result.finished ? "true" : "false") +
                       ",\"time\":" + JsonNumber(static_cast<double>(result.time)) +
                       ",\"clock\":" + JsonQuoted(game::RunClock::ElapsedText(result.clock)) + ",\"punches\":[";
    for (size_t i = 0; i < result.punches.size(); ++i) {
        const SimPunch& punch = result.punches[i];
        // The comma goes before each entry but the first, so an empty list closes as [] with
        // nothing to trim.
        json += (i == 0 ? "" : ",");
        json += "{\"control\":" + std::to_string(punch.control) +
                ",\"time\":" + JsonNumber(static_cast<double>(punch.time)) + "}";
    }
    json += "],\"prefs\":{";
    for (size_t i = 0; i < result.prefs.size(); ++i) {
        json += (i == 0 ? "" : ",");
        json += JsonQuoted(result.prefs[i].key) + ":" + ValueText(result.prefs[i]);
    }
    json += "},\"simulatedSeconds\":" + JsonNumber(result.simulatedSeconds) +
            ",\"frames\":" + std::to_string(result.frames) + ",\"loadSeconds\":" + JsonNumber(result.loadSeconds) +
            ",\"wallSeconds\":" + JsonNumber(result.wallSeconds);
    // Without a stored run the key is left out altogether, not written as null.
    if (result.storedRun.has_value()) {
        json += ",\"storedRun\":" + std::to_string(*result.storedRun);
    }
    json += "}";
    return json;
}

std::string ToSummary(const SimResult& result) {
    const SimOptions& course = result.options;
    std::string text = course.map + ", " + course.distance + ", level " + std::to_string(course.level) + ", " +
                       std::string(ControlName(course.control)) + " steering\n";
    text += result.finished ? "Finished in " + game::RunClock::ElapsedText(result.clock)
                            : "Not finished after " + game::RunClock::ElapsedText(result.clock);
    text += " (" + base::FormatNumber(static_cast<double>(result.time)) + " s), " +
            std::to_string(result.punches.size()) + " controls punched\n";
    for (const SimPunch& punch : result.punches) {
        // The cast drops the fraction: a punch at 75.9 s is shown as the clock text for 75, while
        // the JSON keeps the fraction.
        text += "  control " + std::to_string(punch.control) + " at " +
                game::RunClock::ElapsedText(static_cast<int32_t>(punch.time)) + "\n";
    }
    if (!result.prefs.empty()) {
        text += "Preferences written:";
        for (const SimPrefWrite& write : result.prefs) {
            text += " " + write.key + "=" + ValueText(write);
        }
        text += "\n";
    }
    if (result.storedRun.has_value()) {
        text += "Stored in the run history as run " + std::to_string(*result.storedRun) + "\n";
    }
    return text;
}

}  // namespace kite::app
