// The size of the screen in pixels, as the platform reports it.
#pragma once

namespace kite::engine {

struct Screen {
    int width = 1920;
    int height = 1080;
};

}  // namespace kite::engine
