// The pictures of the UI's standard widgets, in white on transparent so the renderer tints them, widgetArtSize
// pixels square: the joystick's knob (a disc) and rim (a ring), the check box and its tick.
#pragma once

#include "content/art/canvas.h"

namespace kite::content {

inline constexpr int widgetArtSize = 128;

Canvas PaintWidgetDisc();
Canvas PaintWidgetRing();
Canvas PaintWidgetBox();
Canvas PaintWidgetTick();

}  // namespace kite::content
