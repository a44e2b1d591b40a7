// A course button of the course selection, told apart by its object's name. When the screen opens it decides
// whether it is locked (the distance before it on its map has not been finished) and whether it carries the
// fast-time mark (finished at the elite level in under ten minutes). A click on an open button stores the course
// as the chosen one and returns to the main menu; a click on a locked one says for a few seconds, at the foot of
// the screen, what opens it. On Android the back key returns without a choice.
#pragma once

#include <string>

#include <cstdint>
#include <string_view>

#include "engine/scene/behaviour.h"

namespace kite::engine {
class Image;
class Scene;
}  // namespace kite::engine

namespace kite::game {

struct SelDistDef {
    // The button's own picture, replaced when it is locked or marked.
    engine::Image* buttn = nullptr;
};

class SelDist final : public engine::Behaviour {
public:
    // A best time below this many seconds earns the fast-time mark.
    static constexpr int32_t fastTime = 600;

    explicit SelDist(const SelDistDef& def = {}) : buttn(def.buttn) {}

    void OnCreate() override;
    void OnFrame() override;
    void OnPress(const engine::PointerEvent& event) override;
    void OnRelease(const engine::PointerEvent& event) override;
    void OnClick(const engine::PointerEvent& event) override;

    bool IsActive() const { return isActive; }

    // The note a locked button shows, one for the screen, and how long it stays up.
    static constexpr const char* noteName = "LockedCourseNote";
    static constexpr float noteSeconds = 3.0f;
    // The note's text while it is up, else empty.
    static std::string NoteShown(const engine::Scene& scene);

private:
    void SetPicture(std::string_view path);
    void ShowWhatUnlocks();

    int32_t levelDo1 = 0;
    int32_t levelDo2 = 0;
    int32_t levelDo3 = 0;
    int32_t levelDo4 = 0;
    engine::Image* buttn = nullptr;
    // False once the button is found locked: it then ignores press, release and click.
    bool isActive = true;
};

}  // namespace kite::game
