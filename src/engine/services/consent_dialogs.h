// The consent-dialog component: it tells whether the device is in the European Economic Area and makes the dialogs
// that ask for consent there.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/services/consent_dialog.h"

namespace kite::engine {

enum class EeaRegion { InEea, NotInEea, Undetermined };

constexpr std::string_view EeaRegionName(EeaRegion region) {
    switch (region) {
        case EeaRegion::InEea:
            return "in the EEA";
        case EeaRegion::NotInEea:
            return "not in the EEA";
        case EeaRegion::Undetermined:
            return "undetermined";
    }
    return "?";
}

class ConsentDialogs {
public:
    using RegionHandler = std::function<void(EeaRegion region)>;

    virtual ~ConsentDialogs() = default;

    // Starts the region check. The answer comes to the handler once, on the main thread: before this returns or in
    // a later frame. A caller that cannot wait for ever gives up after a time of its own choosing.
    virtual void CheckEeaRegion(RegionHandler handler) = 0;
    // A new, empty dialog, not yet shown.
    virtual std::shared_ptr<ConsentDialog> CreateDialog() = 0;

protected:
    ConsentDialogs() = default;
    ConsentDialogs(const ConsentDialogs&) = default;
    ConsentDialogs& operator=(const ConsentDialogs&) = default;
};

}  // namespace kite::engine
