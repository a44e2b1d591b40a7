/*
 * Turns device requests into stored state: URLs and orientation calls are kept as lists in order,
 * quits as a count, and the sleep timeout and orientation as the last value set.
 */
#include "platform/headless/headless_services.h"

#include "base/assert.h"

namespace kite::platform {

using engine::OrientationName;
using engine::ScreenOrientation;

void HeadlessServices::OpenUrl(std::string_view url) {
    openedUrls_.emplace_back(url);
}

void HeadlessServices::Quit() {
    // Only counted; the run goes on.
    ++quitRequests_;
}

void HeadlessServices::SetSleepTimeout(engine::SleepTimeout timeout) {
    sleepTimeout_ = timeout;
}

void HeadlessServices::SetOrientation(ScreenOrientation orientation) {
    orientation_ = orientation;
    orientationCalls_.push_back("orientation " + std::string(OrientationName(orientation)));
}

void HeadlessServices::SetAutorotate(ScreenOrientation orientation, bool allowed) {
    KITE_ASSERT(orientation != ScreenOrientation::AutoRotation);
    // The value indexes an array with one slot for each of the four fixed orientations. This
    // return keeps AutoRotation out of it where the assertion does not halt, and AutorotateAllowed
    // answers false in the same case.
    if (orientation == ScreenOrientation::AutoRotation) {
        return;
    }
    autorotate_[static_cast<size_t>(orientation)] = allowed;
    orientationCalls_.push_back("autorotate " + std::string(OrientationName(orientation)) + (allowed ? " on" : " off"));
}

bool HeadlessServices::AutorotateAllowed(ScreenOrientation orientation) const {
    KITE_ASSERT(orientation != ScreenOrientation::AutoRotation);
    if (orientation == ScreenOrientation::AutoRotation) {
        return false;
    }
    return autorotate_[static_cast<size_t>(orientation)];
}

}  // namespace kite::platform
