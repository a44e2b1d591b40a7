/*
 * Reads the input devices and widgets once a frame and writes the readings into two text labels.
 * OnCreate checks the five pointers once and OnFrame then uses them unchecked, so the scene's
 * components must last as long as the probe.
 */
#include "app/ui_test_probe.h"

#include <cstdio>
#include <string>

#include "base/assert.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_state.h"

namespace kite::app {

void UiTestProbe::OnCreate() {
    KITE_ASSERT(def_.status != nullptr && def_.sliderLabel != nullptr && def_.joystick != nullptr &&
                def_.scrollbar != nullptr && def_.toggle != nullptr);
}

void UiTestProbe::OnFrame() {
    const base::Vector3 acceleration = Input().Accelerometer();
    char status[200];
    // Explicit signs and two decimals keep the columns from jumping as values change sign.
    // snprintf cuts the text at the buffer's size.
    std::snprintf(status, sizeof(status),
                  "accelerometer  x %+.2f  y %+.2f  z %+.2f\njoystick  %+.2f  %+.2f\naxes  %+.2f  %+.2f   sound %s",
                  static_cast<double>(acceleration.x), static_cast<double>(acceleration.y),
                  static_cast<double>(acceleration.z), static_cast<double>(def_.joystick->Horizontal()),
                  static_cast<double>(def_.joystick->Vertical()), static_cast<double>(Input().GetAxis("Horizontal")),
                  static_cast<double>(Input().GetAxis("Vertical")), def_.toggle->IsOn() ? "on" : "off");
    // The label is set only when its text differs, so steady readings cause no needless update.
    if (def_.status->GetText() != status) {
        def_.status->SetText(status);
    }
    // The slider speaks the steering settings' language: its value as the full-speed angle, 0 to 70.
    char angle[64];
    // A scroll bar at 0.5 gives 0.5 * 70, shown as 35 degrees.
    std::snprintf(angle, sizeof(angle), "Full speed at %.0f\u00b0",
                  static_cast<double>(def_.scrollbar->Value() * 70.0f));
    if (def_.sliderLabel->GetText() != angle) {
        def_.sliderLabel->SetText(angle);
    }
    if (Input().GetKeyDown(engine::Key::Escape)) {
        GetEngine().Platform().Quit();
    }
}

}  // namespace kite::app
