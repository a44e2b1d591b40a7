// Stands the demonstration's viewer before the chosen symbol's exhibit, facing it, with the compass turned to match,
// and shows the symbol and its feature's name on the screen. It runs after the viewer has been put on the table's
// viewpoint, which tells which of the symbol's features is the exhibit.
#pragma once

#include "engine/scene/behaviour.h"

namespace kite::engine {
class GameObject;
class Image;
class Text;
}  // namespace kite::engine

namespace kite::game {

struct ExhibitViewDef {
    engine::GameObject* viewer = nullptr;
    engine::GameObject* compass = nullptr;
    engine::Image* symbol = nullptr;
    engine::Text* name = nullptr;
};

class ExhibitView final : public engine::Behaviour {
public:
    explicit ExhibitView(const ExhibitViewDef& def = {}) : def_(def) {}

    void OnCreate() override;

private:
    ExhibitViewDef def_;
};

}  // namespace kite::game
