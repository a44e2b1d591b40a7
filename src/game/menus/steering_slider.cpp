#include "game/menus/steering_slider.h"

#include <cmath>

#include "base/assert.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

float MaxLabel(float v) {
    return v * 70.0f;
}

float RotateLabel(float v) {
    return v;
}

float StopLabel(float v) {
    // In this order: the limits the runner derives from the stored value use the same steps.
    return (1.0f - v) * -15.0f + 90.0f;
}

}  // namespace

const SliderRow setMax::row = {keys::angleSpeedMax, 0.2f, MaxLabel};
const SliderRow setRotate::row = {keys::rotSpeed, 0.5f, RotateLabel};
const SliderRow setStop::row = {keys::angleStop, 0.8f, StopLabel};

std::string SteeringSlider::LabelText(float labelValue) {
    return base::FormatNumber(static_cast<double>(labelValue));
}

void SteeringSlider::OnCreate() {
    KITE_ASSERT(scrollbar != nullptr && text != nullptr);
    if (scrollbar == nullptr) {
        return;
    }
    scrollbar->AddListener([this](float value) { ScrollbarCallback(value); });
    float stored = Prefs().Get(row_->key, row_->defaultValue);
    if (std::isnan(stored)) {
        Log().Write(std::string(row_->key.name) + " is not a number; the slider shows " +
                    base::FormatNumber(row_->defaultValue));
        stored = row_->defaultValue;
    } else if (stored < 0.0f || stored > 1.0f) {
        Log().Write(std::string(row_->key.name) + " " + base::FormatNumber(stored) +
                    " is outside 0..1; the slider holds it at the nearer end");
    }
    scrollbar->SetValue(stored);
    // A bar that already stood at the stored value did not notify; its label shows the value all the same.
    ShowLabel(scrollbar->Value());
}

void SteeringSlider::ScrollbarCallback(float value) {
    ShowLabel(value);
    Prefs().Set(row_->key, value);
}

void SteeringSlider::ShowLabel(float value) {
    if (text != nullptr) {
        text->SetText(LabelText(row_->label(value)));
    }
}

}  // namespace kite::game
