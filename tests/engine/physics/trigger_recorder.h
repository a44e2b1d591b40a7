// A behaviour that writes down the trigger hooks it receives, for tests of their order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace kite::engine::testing {

// Writes "f<frame> <own name> enter|exit <other's name>" for each event, with " (gone)" when the other object is
// no longer in the scene.
class Recorder final : public Behaviour {
public:
    explicit Recorder(std::vector<std::string>& lines) : lines_(&lines) {}

    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }

private:
    void Add(const char* what, Collider& other) {
        std::string line = "f" + std::to_string(GetEngine().Clock().FrameCount()) + " " + GetGameObject().Name() + " " +
                           what + " " + other.GetGameObject().Name();
        if (CurrentScene().FindById(other.GetGameObject().Id()) == nullptr) {
            line += " (gone)";
        }
        lines_->push_back(line);
    }

    std::vector<std::string>* lines_ = nullptr;
};

}  // namespace kite::engine::testing
