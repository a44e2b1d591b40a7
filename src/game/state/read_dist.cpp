#include "game/state/read_dist.h"

#include "base/format.h"
#include "base/log.h"
#include "engine/scene/game_object.h"

namespace kite::game {

std::string ReadDist::FloatLiteral(float value) {
    std::string text = base::FormatNumber(value);
    // A whole number such as 4 needs a fraction to be a float literal: "4f" would not compile, "4.0f" does.
    if (text.find_first_of(".E") == std::string::npos) {
        text += ".0";
    }
    return text + "f";
}

std::string ReadDist::VectorPiece(base::Vector3 v) {
    std::string piece(vectorOpening);
    piece += FloatLiteral(v.x) + "," + FloatLiteral(v.y) + "," + FloatLiteral(v.z) + "),";
    return piece;
}

void ReadDist::OnCreate() {
    captured_.reset();
    std::string text;
    // The start, the finish and the runner carry their rotations too.
    for (const std::string_view name : {startName, finishName, runnerName}) {
        const engine::GameObject* object = Find(name);
        if (object == nullptr) {
            return;
        }
        text += VectorPiece(object->GetTransform().Position());
        text += VectorPiece(object->GetTransform().EulerAngles());
    }
    for (const std::string& name : dist) {
        const engine::GameObject* object = Find(name);
        if (object == nullptr) {
            return;
        }
        text += VectorPiece(object->GetTransform().Position());
    }
    Log().Write(text);
    captured_ = std::move(text);
}

}  // namespace kite::game
