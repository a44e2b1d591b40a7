// Resource paths of the pictures the scenes load, beside the course maps and the description symbols.
#pragma once

#include <string>
#include <string_view>

namespace kite::game::picture_paths {

// Course buttons: the locked course, and the mark of a course finished fast at the elite level.
inline constexpr std::string_view lockedCourse = "Titile_level";
inline constexpr std::string_view fastTime = "Titile_level_d";

// The run screen.
inline constexpr std::string_view compass = "ui/compass";
inline constexpr std::string_view hand = "ui/hand";
inline constexpr std::string_view position = "ui/position";
inline constexpr std::string_view pause = "ui/pause";
inline constexpr std::string_view play = "ui/play";
inline constexpr std::string_view reload = "ui/reload";
inline constexpr std::string_view leave = "ui/leave";
inline constexpr std::string_view start = "ui/start";

// The sky selector's thumbnail of sky n, 0 to 9 in the selector's order.
inline std::string SkyThumbnail(int sky) {
    return "sky/thumb" + std::to_string(sky);
}

// The menus.
inline constexpr std::string_view soundOn = "ui/sound_on";
inline constexpr std::string_view soundOff = "ui/sound_off";
inline constexpr std::string_view card = "ui/card";
inline constexpr std::string_view button = "ui/button";
// A settings option's face while it is not chosen, and while it is.
inline constexpr std::string_view option = "ui/option";
inline constexpr std::string_view optionChosen = "ui/option_chosen";
// A slider's track, tinted, and its knob.
inline constexpr std::string_view sliderTrack = "ui/slider_track";
inline constexpr std::string_view sliderKnob = "ui/slider_knob";

// The menus' backdrop: a square excerpt of the first map, without a course.
inline constexpr std::string_view menuBackdrop = "ui/menu_backdrop";

// Control-description symbol n is symbolPrefix followed by n in decimal, 0 (the finish) to 20.
inline constexpr std::string_view symbolPrefix = "znaki/z";

}  // namespace kite::game::picture_paths
