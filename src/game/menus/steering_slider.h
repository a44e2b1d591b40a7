// The steering tuning sliders: a scroll bar whose value, 0..1, is stored as a float and shown beside it converted
// to the quantity it tunes. setMax, setRotate and setStop differ only in their row of the slider table.
#pragma once

#include <string>

#include "engine/prefs/pref_key.h"
#include "engine/scene/behaviour.h"

namespace kite::engine {
class Scrollbar;
class Text;
}  // namespace kite::engine

namespace kite::game {

struct SteeringSliderDef {
    engine::Scrollbar* scrollbar = nullptr;
    engine::Text* text = nullptr;
};

struct SliderRow {
    engine::PrefKey<float> key;
    float defaultValue = 0.0f;
    // The label's value for a scroll bar value, in single precision.
    float (*label)(float value) = nullptr;
};

class SteeringSlider : public engine::Behaviour {
public:
    // Subscribes to the scroll bar first, then sets it to the stored value: the scroll bar notifies only when that
    // moves it, and the notification shows the label and stores the value. The label shows the bar's value either way.
    void OnCreate() override;
    // Shows the label for the value and stores the value.
    void ScrollbarCallback(float value);

    const SliderRow& Row() const { return *row_; }
    // The label text of a label value: general format, at most 7 significant digits.
    static std::string LabelText(float labelValue);

protected:
    SteeringSlider(const SteeringSliderDef& def, const SliderRow& row)
        : scrollbar(def.scrollbar), text(def.text), row_(&row) {}

private:
    void ShowLabel(float value);

    engine::Scrollbar* scrollbar = nullptr;
    engine::Text* text = nullptr;
    const SliderRow* row_ = nullptr;
};

// "angleSpeedMax": the forward tilt of full speed, shown as 0 to 70 degrees.
class setMax final : public SteeringSlider {
public:
    static const SliderRow row;
    explicit setMax(const SteeringSliderDef& def = {}) : SteeringSlider(def, row) {}
};

// "rotSpeed": the turning-speed factor, shown as it is.
class setRotate final : public SteeringSlider {
public:
    static const SliderRow row;
    explicit setRotate(const SteeringSliderDef& def = {}) : SteeringSlider(def, row) {}
};

// "angleStop": the tilt of standstill, shown as 75 to 90 degrees.
class setStop final : public SteeringSlider {
public:
    static const SliderRow row;
    explicit setStop(const SteeringSliderDef& def = {}) : SteeringSlider(def, row) {}
};

}  // namespace kite::game
