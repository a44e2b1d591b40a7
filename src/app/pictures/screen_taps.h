// Taps a screen as a player would, one tap after another: each a press in one frame and its release in the next,
// on the middle of a named element or at a point of the screen. It puts a screen into the state a picture of it
// is to show (the map open, the game paused, a question asked, another help page).
#pragma once

#include <string>
#include <vector>

#include "base/vector2.h"
#include "engine/scene/behaviour.h"

namespace kite::app {

struct ScreenTap {
    // The element pressed in its middle; empty for the point below.
    std::string element;
    // Where on the screen when no element is named: 0 to 1 across and up.
    base::Vector2 at{0.5f, 0.5f};
    // Frames from the scene's first frame, or from the tap before, to this tap.
    int framesBefore = 10;
};

struct ScreenTapsDef {
    std::vector<ScreenTap> taps;
};

class ScreenTaps final : public engine::Behaviour {
public:
    explicit ScreenTaps(ScreenTapsDef def) : def_(std::move(def)) {}

    // True once every tap has been released.
    bool Done() const { return next_ >= def_.taps.size() && !pressed_; }

    void OnFrame() override;

private:
    // Where the tap lands in screen pixels; false, with a log line, for an element the scene has not.
    bool Where(const ScreenTap& tap, base::Vector2& point) const;

    ScreenTapsDef def_;
    size_t next_ = 0;
    int wait_ = 0;
    bool pressed_ = false;
    base::Vector2 point_;
};

}  // namespace kite::app
