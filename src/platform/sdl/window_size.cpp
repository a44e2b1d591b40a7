/*
 * Turns a size argument into pixel dimensions, trying the preset names before the two-number form,
 * and shrinks a size to suit a desktop.
 */
#include "platform/sdl/window_size.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kite::platform {

namespace {

struct SizePreset {
    std::string_view name;
    engine::Screen screen;
};

constexpr std::array<SizePreset, 6> presets{{
    {"phone", {1080, 1920}},
    {"phone-landscape", {1920, 1080}},
    {"phone-tall", {1080, 2400}},
    {"phone-wide", {2400, 1080}},
    {"tablet", {1600, 2560}},
    {"tablet-landscape", {2560, 1600}},
}};

// The whole text must be a number: "12a" stops early, an overflow sets the status, and empty text
// is refused. A minus sign does parse, so negative sides are left to the caller's range check.
std::optional<int> Side(std::string_view text) {
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

}  // namespace

std::optional<engine::Screen> WindowSize::Parse(std::string_view text, std::string& error) {
    for (const SizePreset& preset : presets) {
        if (text == preset.name) {
            return preset.screen;
        }
    }
    // Only the first separator splits, so "1280x720x2" leaves "720x2" as the height and is
    // refused.
    const size_t separator = text.find_first_of("xX*");
    if (separator == std::string_view::npos) {
        std::string names;
        for (const SizePreset& preset : presets) {
            if (!names.empty()) {
                names += ", ";
            }
            names += preset.name;
        }
        error = Quoted(text) + " is not a size: give WIDTHxHEIGHT, such as 1280x720, or one of " + names;
        return std::nullopt;
    }
    const std::optional<int> width = Side(text.substr(0, separator));
    const std::optional<int> height = Side(text.substr(separator + 1));
    if (!width || !height) {
        error = Quoted(text) + " is not a size: give WIDTHxHEIGHT in whole pixels, such as 1280x720";
        return std::nullopt;
    }
    if (*width < 1 || *height < 1 || *width > maxSide || *height > maxSide) {
        error = Quoted(text) + ": each side must be 1 to " + std::to_string(maxSide) + " pixels";
        return std::nullopt;
    }
    return engine::Screen{*width, *height};
}

engine::Screen WindowSize::FitInside(engine::Screen wanted, engine::Screen desktop) {
    // Sizes of zero or less come back unchanged, which also keeps the divisions below away from
    // zero.
    if (wanted.width <= 0 || wanted.height <= 0 || desktop.width <= 0 || desktop.height <= 0) {
        return wanted;
    }
    const double room = 0.9;
    // A 1080 x 1920 window on a 1920 x 1080 desktop gives ratios 1.6 and 0.50625; the smallest
    // wins and the result is 547 x 972.
    const double scale = std::min({1.0, room * desktop.width / wanted.width, room * desktop.height / wanted.height});
    // A very thin size could round down to 0, so each side is held at 1 or more.
    return {std::max(1, static_cast<int>(std::lround(wanted.width * scale))),
            std::max(1, static_cast<int>(std::lround(wanted.height * scale)))};
}

}  // namespace kite::platform
