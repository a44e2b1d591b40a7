/*
 * Fills in the named templates whose build functions later equip each spawned object with a
 * trigger volume, its scripts, its sound and its model. The constructor only stores these
 * functions; nothing is created until a template is built. The start's function hands its script
 * pointers to the control templates, which ties the object to its place in memory.
 */
#include "game/scenes/course_templates.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/run/find_fn.h"
#include "game/run/find_kp.h"
#include "game/run/finish_lock.h"
#include "game/run/start.h"
#include "game/world/course_models.h"

namespace kite::game {

namespace {

using engine::GameObject;

// Course volumes: wide enough to run through at a flag, tall enough for any slope under it.
constexpr float controlWidth = 3.0f;
constexpr float controlHeight = 6.0f;

void AddCourseVolume(GameObject& object) {
    engine::BoxColliderDef def;
    // Centred at 6 * 0.5 - 1 = 2, the volume reaches from 1 below the object's origin to 5 above
    // it.
    def.center = {0.0f, controlHeight * 0.5f - 1.0f, 0.0f};
    def.size = {controlWidth, controlHeight, controlWidth};
    def.isTrigger = true;
    object.AddComponent<engine::BoxCollider>(def);
}

}  // namespace

CourseTemplates::CourseTemplates(const SoundClips& sounds) {
    for (size_t i = 0; i < controls.size(); ++i) {
        controls[i].name = "KP_" + std::to_string(i + 1);
        // The clip is captured by itself, because the sounds reference may be gone by the time the
        // template is built.
        controls[i].build = [punch = sounds.punch](GameObject& control) {
            AddCourseVolume(control);
            control.AddComponent<engine::AudioSource>(engine::AudioSourceDef{punch, false, 1.0f});
            control.AddComponent<findKP>();
            AddControlFlagModel(control);
        };
    }
    startTemplate.name = "Start";
    // Captures this, so the templates must outlive every spawn of the start.
    startTemplate.build = [this](GameObject& object) {
        AddCourseVolume(object);
        auto& script = object.AddComponent<start>();
        for (const engine::ObjectTemplate& control : controls) {
            script.kp.push_back(&control);
        }
        AddStartModel(object);
    };
    finish.name = "Finish";
    finish.build = [clip = sounds.finish](GameObject& object) {
        AddCourseVolume(object);
        object.AddComponent<engine::AudioSource>(engine::AudioSourceDef{clip, false, 1.0f});
        object.AddComponent<findFn>();
        // The funnel's gate: open while the runner comes in, shut once they have left the finish volume.
        GameObject& gate = object.GetScene().CreateObject("FinishGate", &object);
        // The gate spans z from -3.25 to -2.75, clear of the finish volume, whose edge is at -1.5.
        // At 6 wide it is twice as broad as that volume.
        gate.GetTransform().SetLocalPosition({0.0f, 0.0f, -controlWidth});
        engine::BoxColliderDef gateDef;
        gateDef.center = {0.0f, 1.5f, 0.0f};
        gateDef.size = {controlWidth * 2.0f, 3.0f, 0.5f};
        // A trigger lets the runner through, so the gate begins open; finishLock gets the
        // collider's address to work on it later.
        gateDef.isTrigger = true;
        auto& gateCollider = gate.AddComponent<engine::BoxCollider>(gateDef);
        object.AddComponent<finishLock>().finish = &gateCollider;
        AddFinishModel(object);
    };
}

}  // namespace kite::game
