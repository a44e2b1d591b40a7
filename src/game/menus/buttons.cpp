/*
 * Runs the main menu's buttons by comparing the object's name in Act, so renaming an object in the
 * scene disconnects its action. The sound choice lives in the preferences and is read again on
 * every press; ShowSound then brings the two child icons and the music into line with it. Only an
 * object with isMusic set fetches an audio source.
 */
#include "game/menus/buttons.h"

#include <string>

#include "base/assert.h"
#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/input/input_state.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/state/catalogue.h"
#include "game/state/globall_obj.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

constexpr const char* firstMap = "Study map";

// A missing child is passed over, so a button without the two icons still works.
void ShowChild(engine::Transform& parent, int index, bool shown) {
    if (engine::Transform* child = parent.GetChild(index)) {
        child->GetGameObject().SetActive(shown);
    }
}

}  // namespace

bool Buttons::SoundOn() const {
    // Anything but "no" counts as on, so the sound is on until the player first turns it off.
    return Prefs().Get(keys::sound, "") != "no";
}

void Buttons::OnCreate() {
    if (!isMusic) {
        return;
    }
    audio1 = GetGameObject().GetComponent<engine::AudioSource>();
    KITE_ASSERT(audio1 != nullptr);
    if (audio1 != nullptr) {
        audio1->SetClip(clip);
    }
    ShowSound(SoundOn());
}

void Buttons::ShowSound(bool on) {
    ShowChild(GetTransform(), 0, on);
    ShowChild(GetTransform(), 1, !on);
    // Still null when isMusic is false or no source was found; the icons have been switched by
    // then.
    if (audio1 == nullptr) {
        return;
    }
    if (on) {
        audio1->Play();
    } else {
        audio1->Stop();
    }
}

void Buttons::Act() {
    const std::string& name = GetGameObject().Name();
    if (name == "BtnSound") {
        const bool turnOn = !SoundOn();
        Prefs().Set(keys::sound, turnOn ? "yes" : "no");
        ShowSound(turnOn);
    } else if (name == "Play") {
        GloballObj::refresh(Prefs());
        GloballObj::ShowInterstitial(GetEngine());
        std::string map = Prefs().Get(keys::map, firstMap);
        // The stored map name doubles as the scene name, so it is checked against the catalogue
        // before it is loaded. The replacement is used for this start only and is not written back
        // to the preferences.
        if (FindMap(map) == nullptr) {
            Log().Write("Map \"" + map + "\" is no map of the game; running \"" + firstMap + "\"");
            map = firstMap;
        }
        Scenes().LoadScene(map);
    } else if (name == "BtnLevel") {
        GloballObj::ShowInterstitial(GetEngine());
        Scenes().LoadScene("select");
    } else if (name == "BtnSettings") {
        GloballObj::ShowInterstitial(GetEngine());
        Scenes().LoadScene("settings");
    } else if (name == "BtnHowTo") {
        Scenes().LoadScene("Help");
    }
}

void Buttons::OnFrame() {
    if (GetEngine().Platform().IsAndroid() && Input().GetKeyDown(engine::Key::Escape)) {
        GetEngine().Platform().Quit();
    }
}

}  // namespace kite::game
