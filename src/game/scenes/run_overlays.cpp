#include "game/scenes/run_overlays.h"

#include <array>

#include "base/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/runscreen/dialog_no.h"
#include "game/runscreen/dialog_yes.h"
#include "game/runscreen/paused_sign.h"
#include "game/scenes/run_parts.h"

namespace kite::game {

namespace {

using engine::GameObject;
using engine::TextAlign;

// What the dialog's answers act on.
struct DialogParts {
    engine::Text* question = nullptr;
    GameObject* joystick = nullptr;
    GameObject* dialog = nullptr;
};

// An answer of the confirmation dialog: its name is its caption.
struct DialogButtonRow {
    const char* name = "";
    float offsetX = 0.0f;
    void (*attach)(GameObject& button, const DialogParts& parts) = nullptr;
};

constexpr std::array<DialogButtonRow, 2> dialogButtons{{
    {"Yes", -170.0f,
     [](GameObject& button, const DialogParts& parts) {
         button.AddComponent<DialogYes>(DialogYesDef{parts.question, parts.joystick});
     }},
    {"No", 170.0f,
     [](GameObject& button, const DialogParts& parts) {
         button.AddComponent<DialogNo>(DialogNoDef{parts.joystick, parts.dialog});
     }},
}};

// The run is held: what is under the shade stays readable, but dimmed.
constexpr base::Color shade{0.0f, 0.0f, 0.0f, 0.45f};
constexpr base::Color cardColor{0.05f, 0.12f, 0.08f, 0.95f};

}  // namespace

void AddPausedSign(UiKit& kit, const Pause& pause) {
    GameObject& sign = Backing(kit, "PausedSign", At({0.5f, 0.5f}, {0.5f, 0.5f}, {560.0f, 170.0f}, {0.0f, 120.0f}));
    kit.Label("Paused", At({0.5f, 0.5f}, {0.5f, 0.5f}, {520.0f, 140.0f}), "Paused", 96.0f, &sign, UiKit::Accent(),
              TextAlign::Center, true);
    sign.SetActive(false);
    kit.GetScene().CreateObject("PausedSignKeeper").AddComponent<PausedSign>(PausedSignDef{&pause, &sign});
}

GameObject& AddConfirmationDialog(UiKit& kit, GameObject& joystick) {
    GameObject& dialog = kit.Fill("Dialog");
    dialog.GetComponent<engine::UiRect>()->SetRaycastTarget(true);
    dialog.AddComponent<engine::Image>(nullptr, shade);
    GameObject& card = Backing(kit, "DialogCard", At({0.5f, 0.5f}, {0.5f, 0.5f}, {760.0f, 380.0f}), &dialog);
    card.GetComponent<engine::Image>()->SetColor(cardColor);
    engine::Text& question = kit.Label("Question", At({0.5f, 1.0f}, {0.5f, 1.0f}, {700.0f, 120.0f}, {0.0f, -40.0f}), "",
                                       56.0f, &card, UiKit::Ink(), TextAlign::Center, true);
    const DialogParts parts{&question, &joystick, &dialog};
    for (const DialogButtonRow& row : dialogButtons) {
        GameObject& button = kit.Button(
            row.name, At({0.5f, 0.0f}, {0.5f, 0.0f}, {260.0f, 110.0f}, {row.offsetX, 50.0f}), row.name, &card, 48.0f);
        row.attach(button, parts);
    }
    dialog.SetActive(false);
    return dialog;
}

}  // namespace kite::game
