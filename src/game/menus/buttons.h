// A main-menu button, told apart by its object's name: "Play" starts the chosen course, "BtnLevel" opens the course
// selection, "BtnSettings" the settings, "BtnHowTo" the help, and "BtnSound" switches the menu music. Before the
// course selection, the settings and a course start an advert may be shown. On Android the back key quits.
#pragma once

#include "engine/audio/audio_clip.h"
#include "game/menus/press_button.h"

namespace kite::engine {
class AudioSource;
}

namespace kite::game {

struct ButtonsDef {
    // Only the sound button manages the music; it has an audio source and two children, shown while the sound is
    // on (child 0) and while it is off (child 1).
    bool isMusic = false;
    engine::AudioClipRef clip = nullptr;
};

class Buttons final : public PressButton {
public:
    explicit Buttons(const ButtonsDef& def = {}) : isMusic(def.isMusic), clip(def.clip) {}

    void OnCreate() override;
    void OnFrame() override;

private:
    void Act() override;
    bool SoundOn() const;
    // Shows the child for the sound state and plays or stops the music.
    void ShowSound(bool on);

    bool isMusic = false;
    engine::AudioClipRef clip = nullptr;
    engine::AudioSource* audio1 = nullptr;
};

}  // namespace kite::game
