// The course overprint in purple: the start triangle pointing to the first control, the numbered control circles,
// the course lines from one to the next (stopping short of the circles and broken where they would cross another
// one) and the finish's double circle. Purple is multiplied into the map so that every detail under it shows through.
#pragma once

#include <array>
#include <vector>

#include "base/vector2.h"
#include "content/map/course_overprint.h"
#include "content/map/map_pen.h"

namespace kite::content {

struct OverprintLayout {
    // World (x, z) corners of the start triangle, the first pointing to the first control.
    std::array<base::Vector2, 3> startTriangle{};
    // Pieces of course line, world (x, z), in course order.
    struct Piece {
        base::Vector2 a;
        base::Vector2 b;
    };
    std::vector<Piece> lines;
    // Where each control's number is centred, world (x, z), in course order, and half the size of the box its inked
    // digits fill, metres.
    std::vector<base::Vector2> numbers;
    std::vector<base::Vector2> numberHalfSizes;
};

// Radii in map millimetres on the middle of the purple line.
double ControlCircleRadiusMm();
double FinishInnerRadiusMm();
double FinishOuterRadiusMm();

// What the numbers are placed around: the painted map under the overprint (opaque Cairo ARGB32 of the frame's size,
// or none), read to judge how busy each place is, and the point symbols a number must not hide (world x, z).
struct MapUnderneath {
    const unsigned char* pixels = nullptr;
    int stride = 0;
    std::vector<base::Vector2> pointSymbols;
    // The line symbols a number must not stand on (world x, z): tracks, streams, fences, cliffs, earth banks. The
    // brown contours it may cross where it must, as on a printed course, counted among the busy places instead.
    std::vector<std::vector<base::Vector2>> lineSymbols;
    // The mapped area's outline (world x, z), which numbers stay inside; none: anywhere on the picture.
    std::vector<base::Vector2> edge;
};

// Places the numbers where they cross no course line, circle or line symbol and hide the least of the map.
OverprintLayout LayOutOverprint(const CourseOverprint& course, const MapFrame& frame, const MapUnderneath& map);

void PaintOverprint(const MapPen& pen, const CourseOverprint& course, const OverprintLayout& layout);

}  // namespace kite::content
