#include "app/sim/sim_result.h"

#include <cmath>
#include <cstdio>

#include "base/format.h"
#include "game/movement/run_clock.h"

namespace kite::app {

namespace {

// A JSON string: quotes, backslashes and control characters escaped, everything else as it is (UTF-8 passes).
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// JSON has no NaN or infinity: those are written as null.
std::string Number(double value) {
    return std::isfinite(value) ? base::FormatNumber(value) : std::string("null");
}

std::string ValueText(const SimPrefWrite& write) {
    if (const int32_t* i = std::get_if<int32_t>(&write.value)) {
        return std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&write.value)) {
        return Number(static_cast<double>(*f));
    }
    return Quoted(std::get<std::string>(write.value));
}

}  // namespace

std::string_view ControlName(SimControl control) {
    return control == SimControl::Joystick ? "joystick" : "tilt";
}

std::string ToJson(const SimResult& result) {
    const SimOptions& course = result.options;
    std::string json = "{\"map\":" + Quoted(course.map) + ",\"distance\":" + Quoted(course.distance) +
                       ",\"level\":" + std::to_string(course.level) +
                       ",\"control\":" + Quoted(ControlName(course.control)) +
                       ",\"finished\":" + (result.finished ? "true" : "false") +
                       ",\"time\":" + Number(static_cast<double>(result.time)) +
                       ",\"clock\":" + Quoted(game::RunClock::ElapsedText(result.clock)) + ",\"punches\":[";
    for (size_t i = 0; i < result.punches.size(); ++i) {
        const SimPunch& punch = result.punches[i];
        json += (i == 0 ? "" : ",");
        json += "{\"control\":" + std::to_string(punch.control) +
                ",\"time\":" + Number(static_cast<double>(punch.time)) + "}";
    }
    json += "],\"prefs\":{";
    for (size_t i = 0; i < result.prefs.size(); ++i) {
        json += (i == 0 ? "" : ",");
        json += Quoted(result.prefs[i].key) + ":" + ValueText(result.prefs[i]);
    }
    json += "},\"simulatedSeconds\":" + Number(result.simulatedSeconds) +
            ",\"frames\":" + std::to_string(result.frames) + ",\"loadSeconds\":" + Number(result.loadSeconds) +
            ",\"wallSeconds\":" + Number(result.wallSeconds) + "}";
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
    return text;
}

}  // namespace kite::app
