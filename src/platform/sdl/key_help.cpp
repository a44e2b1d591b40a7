/*
 * Keeps the key descriptions as one constant table and hands it out as a read-only view. Nothing
 * links the wording to the bindings in KeyMap, so a key changed there needs its line changed here
 * by hand.
 */
#include "platform/sdl/key_help.h"

#include <array>

namespace kite::platform {

namespace {

// The count must match the entries: one entry too many does not compile, while a count set too
// high compiles and leaves blank lines at the end.
constexpr std::array<KeyHelpLine, 17> helpLines{{
    {"Up arrow", "run at full speed while held; walk forward where a scene walks"},
    {"Left, Right arrows", "turn 2 degrees a frame; turn where a scene walks"},
    {"Down arrow", "walk backward where a scene walks"},
    {"Z", "show or hide the map"},
    {"+, -", "zoom the open map in and out"},
    {"Space", "jump where a scene lets the runner jump"},
    {"Escape", "back (the phone's back button)"},
    {"W, S", "tilt the phone forward (flatter: faster) and back (upright: stop); it stays where it is left"},
    {"A, D", "tilt the phone to the left or the right to turn; it levels again when let go"},
    {"Shift", "with W, S, A or D: tilt slowly, to set an exact angle"},
    {"R", "hold the phone upright and level again"},
    {"T", "show or hide the phone's attitude in the bottom-right corner"},
    {"F3", "show or hide frame time, draw calls and triangles"},
    {"F11", "full screen on and off"},
    {"Mouse, touch screen", "the mouse touches with one finger; a touch screen takes every finger"},
    {"Mouse wheel", "zoom the open map in and out; two fingers pinch it on a touch screen"},
    {"Gamepad",
     "left stick: on-screen joystick, walking axes and tilt; D-pad: arrows; A: Space; B, Back: back; "
     "X: Z; Start: Return"},
}};

}  // namespace

// The span points into a constant with static lifetime, so callers may keep it without copying.
std::span<const KeyHelpLine> KeyHelp::Lines() {
    return helpLines;
}

}  // namespace kite::platform
