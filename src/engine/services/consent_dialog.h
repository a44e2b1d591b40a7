// A consent dialog of the consent component: the game fills in its content, subscribes to its events and shows it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"

namespace kite::engine {

struct ConsentToggleDef {
    std::string id;
    std::string title;
    // Rich text (engine/services/rich_text.h) shown under the title while the toggle is on, and while it is off.
    std::string onDescription;
    std::string offDescription;
    // When false the on-description stays whatever the state.
    bool descriptionFollowsState = true;
    // Whether the player can switch it.
    bool interactable = true;
    bool isOn = true;
};

struct ConsentButtonDef {
    std::string id;
    std::string title;
    base::Color titleColor = base::Color::White();
    base::Color backgroundColor = base::Color::Gray();
};

// What a completed dialog reports: the button pressed and every toggle's final state by id. A component that
// cannot tell the toggles' states leaves toggleStates empty.
struct ConsentResult {
    std::string buttonId;
    std::optional<std::map<std::string, bool>> toggleStates;
};

class ConsentDialog {
public:
    // Events run on the main thread, during a frame. The dialog stays alive while its handlers run.
    // Closed without a button; only a dismissible dialog can be.
    using DismissedHandler = std::function<void(ConsentDialog& dialog)>;
    // An action button was pressed: the dialog has closed.
    using CompletedHandler = std::function<void(ConsentDialog& dialog, const ConsentResult& result)>;
    // The player switched a toggle while the dialog is open.
    using ToggleHandler = std::function<void(ConsentDialog& dialog, std::string_view toggleId, bool isOn)>;

    virtual ~ConsentDialog() = default;

    // Content, in the order it is appended; set before the dialog is shown.
    virtual void SetTitle(std::string_view title) = 0;
    // Rich text (engine/services/rich_text.h) appended to the body.
    virtual void AppendText(std::string_view richText) = 0;
    virtual void AppendToggle(const ConsentToggleDef& toggle) = 0;
    virtual void AppendButton(const ConsentButtonDef& button) = 0;

    // Handlers run in the order they were added.
    virtual void SubscribeDismissed(DismissedHandler handler) = 0;
    virtual void SubscribeCompleted(CompletedHandler handler) = 0;
    virtual void SubscribeToggleStateUpdated(ToggleHandler handler) = 0;

    // Puts the dialog over the current screen. A dialog that is not dismissible is left only by an action button.
    virtual void Show(bool dismissible) = 0;

protected:
    ConsentDialog() = default;
    ConsentDialog(const ConsentDialog&) = default;
    ConsentDialog& operator=(const ConsentDialog&) = default;
};

}  // namespace kite::engine
