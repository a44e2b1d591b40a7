// What the run screen lays over the run while it is held or once it is over: the "Paused" sign, the finish card and
// the confirmation dialog.
#pragma once

#include "game/scenes/ui_kit.h"

namespace kite::engine {
class GameObject;
class Image;
}  // namespace kite::engine

namespace kite::game {

class Pause;
class PlaerAccal;
class startBtn;

// The layers over the view that the run's feedback lights up: clear at rest, taking no taps.
struct FeedbackLayers {
    engine::Image* flash = nullptr;
    engine::Image* shade = nullptr;
};
FeedbackLayers AddFeedbackLayers(UiKit& kit);

// The feedback itself, once the runner and the next control's number are there.
void AddRunFeedback(UiKit& kit, const FeedbackLayers& layers, engine::GameObject& number, const PlaerAccal& runner);

// The prompt that tells a newcomer what the run waits for: the waking tilt, the start.
void AddRunPrompts(UiKit& kit, const PlaerAccal& runner, const startBtn& start);

// The sign in the middle of the screen, shown while the pause button holds the run.
void AddPausedSign(UiKit& kit, const Pause& pause);

// The finish card, built hidden: the finish shows it with what the run did.
void AddFinishCard(UiKit& kit);

// The confirmation dialog, built hidden: showing it asks its question. It is a shade over the whole screen with the
// question and its answers in the middle, so while it asks no run button, map or stick under it takes a tap.
engine::GameObject& AddConfirmationDialog(UiKit& kit, engine::GameObject& joystick);

}  // namespace kite::game
