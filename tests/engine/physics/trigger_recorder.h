// A behaviour that writes down the trigger hooks it receives, and the table cases that hold its lines against the
// expected ones, for tests of their order.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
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

// A script played in a fresh scene of type S (one that keeps its recorders' lines in `lines`), and the lines expected.
template <typename S>
struct RecordedCase {
    const char* name;
    std::function<void(S&)> script;
    std::vector<std::string> expected;
};

template <typename S>
void ExpectRecorded(const RecordedCase<S>& recorded) {
    S scene;
    recorded.script(scene);
    EXPECT_THAT(scene.lines, ::testing::ElementsAreArray(recorded.expected));
}

}  // namespace kite::engine::testing
