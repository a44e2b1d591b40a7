// The picture of a run after it: the course map, the planner's best route of every leg dashed in blue over it, the
// runner's route coloured by speed (red slow, yellow half speed, green full speed), and beside the map a table of
// the splits with the worst leg marked, under a title and a key to the colours.
#pragma once

#include <string>
#include <vector>

#include "base/vector2.h"
#include "content/art/raster.h"
#include "content/map/map_frame.h"

namespace kite::content {

struct ReplayPicture {
    std::string title;
    // The runner's route: world (x, z) of each sample, and the speed over the ground from each sample to the next, in
    // metres a second (one fewer than points).
    std::vector<base::Vector2> route;
    std::vector<float> speeds;
    // The speed drawn green: the runner's full speed.
    float fullSpeed = 4.0f;
    // The planner's best route of each leg, world (x, z).
    std::vector<std::vector<base::Vector2>> bestRoutes;
    // The split table's rows, the first its heading, each with one text per column.
    std::vector<std::vector<std::string>> table;
    // The row (counting the heading as 0) marked as the worst leg; none when negative.
    int worstRow = -1;
};

// The colour of a speed against the full speed, as the route is drawn.
base::Color SpeedColour(float speed, float fullSpeed);

// The part of the map raster (painted on the frame) that the routes cover, with a centimetre of the map round them
// (the whole map when there are no routes), the routes drawn over it and the panel beside it: on the right when that
// part is wider than it is tall, otherwise below it; the panel's type grows with a large part. Empty for an empty map.
Raster PaintReplay(const Raster& map, const MapFrame& frame, const ReplayPicture& picture);

}  // namespace kite::content
