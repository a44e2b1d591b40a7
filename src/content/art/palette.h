// The colours of the game's own pictures: orienteering orange and white, with a dark ink for outlines.
#pragma once

#include "base/color.h"

namespace kite::content::palette {

// The control flag's orange: run-screen buttons and highlights.
inline constexpr base::Color orange = base::Color::FromRgb8(242, 107, 33);
inline constexpr base::Color orangeDark = base::Color::FromRgb8(196, 76, 14);
inline constexpr base::Color white = base::Color::FromRgb8(255, 255, 255);
inline constexpr base::Color ink = base::Color::FromRgb8(33, 37, 41);
inline constexpr base::Color shadow = base::Color::FromRgb8(0, 0, 0, 70);
// A start that says "go".
inline constexpr base::Color green = base::Color::FromRgb8(46, 158, 79);
inline constexpr base::Color greenDark = base::Color::FromRgb8(30, 112, 54);
// Locked courses are greyed out.
inline constexpr base::Color lockGrey = base::Color::FromRgb8(128, 134, 142);
inline constexpr base::Color lockGreyDark = base::Color::FromRgb8(92, 97, 104);
// The fast-time mark is a medal's gold.
inline constexpr base::Color gold = base::Color::FromRgb8(240, 178, 30);
inline constexpr base::Color goldDark = base::Color::FromRgb8(184, 126, 10);
// North on the compass, and the runner's own position on the map: red, apart from the map's purple overprint.
inline constexpr base::Color red = base::Color::FromRgb8(214, 40, 40);
inline constexpr base::Color paper = base::Color::FromRgb8(250, 250, 246);
// A settings option not chosen: a dark forest face that lets the chosen one's orange stand out.
inline constexpr base::Color forest = base::Color::FromRgb8(44, 82, 60);
inline constexpr base::Color forestDark = base::Color::FromRgb8(24, 50, 35);
inline constexpr base::Color forestEdge = base::Color::FromRgb8(120, 160, 134);
inline constexpr base::Color cardEdge = base::Color::FromRgb8(200, 204, 208);

}  // namespace kite::content::palette
