// The base of everything attached to a game object: transforms aside, every part of an object is a component.
#pragma once

namespace kite::engine {

class Engine;
class GameObject;
class Transform;
struct PointerEvent;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const;
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    // Pointer hooks, for UI components and scripts alike. An object whose components leave a hook at
    // its default passes that event on to its parent, so a label on a button does not swallow the button's press.
    // On press of a pointer over the object (topmost element under the pointer first).
    virtual void OnPress(const PointerEvent& event);
    // On release of a pointer that was pressed over the object.
    virtual void OnRelease(const PointerEvent& event);
    // On release over the same element the pointer was pressed on.
    virtual void OnClick(const PointerEvent& event);
    // While a pointer pressed over the object moves.
    virtual void OnDrag(const PointerEvent& event);

    // Set by the default pointer hooks; lets the dispatcher tell whether a component handled an event.
    bool TakePointerUnhandled() {
        const bool unhandled = pointerUnhandled_;
        pointerUnhandled_ = false;
        return unhandled;
    }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool pointerUnhandled_ = false;
};

}  // namespace kite::engine
