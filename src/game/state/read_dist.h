// The layout capture tool: reads a course laid out with real objects in a scene and writes it to the developer log as
// one line of 3-vector literals, in the order of a course table, ready to paste into the catalogue's source.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/vector3.h"
#include "engine/scene/behaviour.h"

namespace kite::game {

class ReadDist final : public engine::Behaviour {
public:
    // What opens a 3-vector literal in the catalogue's source.
    static constexpr std::string_view vectorOpening = "base::Vector3(";
    // The names of the start, the finish and the runner in an authoring scene.
    static constexpr std::string_view startName = "Start";
    static constexpr std::string_view finishName = "Finish";
    static constexpr std::string_view runnerName = "Runner";

    // The controls' names followed by the finish, in course order.
    std::vector<std::string> dist = {"KP_1", "KP_2", "KP_3", "KP_4",  "KP_5",  "KP_6",
                                     "KP_7", "KP_8", "KP_9", "KP_10", "Finish"};

    // Reads the objects and writes the line; writes nothing when one of them is missing from the scene.
    void OnCreate() override;

    // The line written by OnCreate; empty before it and when an object was missing.
    const std::optional<std::string>& Captured() const { return captured_; }

    // One vector as it stands in the line: the opening, the three numbers as float literals, a closing parenthesis
    // and a comma, with no spaces.
    static std::string VectorPiece(base::Vector3 v);
    // The number in its general form with at most seven significant digits and no trailing zeros, as a float literal
    // of the catalogue's source: 137.1627f, 13.3f, 4.0f.
    static std::string FloatLiteral(float value);

private:
    std::optional<std::string> captured_;
};

}  // namespace kite::game
