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
#include "game/runscreen/finish_card.h"
#include "game/runscreen/menu.h"
#include "game/runscreen/paused_sign.h"
#include "game/runscreen/reload.h"
#include "game/runscreen/run_feedback.h"
#include "game/runscreen/run_prompts.h"
#include "game/scenes/run_parts.h"
#include "game/state/picture_paths.h"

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

FeedbackLayers AddFeedbackLayers(UiKit& kit) {
    FeedbackLayers layers;
    for (engine::Image** layer : {&layers.flash, &layers.shade}) {
        GameObject& fill = kit.Fill(layer == &layers.flash ? "PunchFlash" : "BumpShade");
        *layer = &fill.AddComponent<engine::Image>(nullptr, base::Color::Clear());
    }
    return layers;
}

void AddRunFeedback(UiKit& kit, const FeedbackLayers& layers, GameObject& number, const PlaerAccal& runner) {
    kit.GetScene()
        .CreateObject(RunFeedback::objectName)
        .AddComponent<RunFeedback>(RunFeedbackDef{layers.flash, layers.shade, &number, &runner});
}

void AddRunPrompts(UiKit& kit, const PlaerAccal& runner, const startBtn& start) {
    // Clear of the open map, the top row and the run buttons, in the start button's place once it has gone: on a
    // portrait screen under the map, right of the joystick; on a landscape one in the middle of the right half (the
    // "Paused" sign's place, which never shows with it).
    const Place place = kit.Landscape() ? At({0.7f, 0.5f}, {0.5f, 0.5f}, {600.0f, 200.0f})
                                        : At({1.0f, 0.0f}, {1.0f, 0.0f}, {680.0f, 180.0f}, {-30.0f, 290.0f});
    GameObject& panel = Backing(kit, "RunPrompt", place);
    engine::Text& text =
        kit.Label("RunPromptText", At({0.5f, 0.5f}, {0.5f, 0.5f}, place.size - base::Vector2{30.0f, 20.0f}), "", 36.0f,
                  &panel, UiKit::Ink(), TextAlign::Center, true);
    panel.SetActive(false);
    kit.GetScene()
        .CreateObject(RunPrompts::objectName)
        .AddComponent<RunPrompts>(RunPromptsDef{&panel, &text, &runner, &start});
}

void AddPausedSign(UiKit& kit, const Pause& pause) {
    // Clear of the open map, so that a paused player can read it whole: in the middle of the right half of a
    // landscape screen; on a portrait one over the run buttons, right of the joystick and the start button.
    const Place place = kit.Landscape() ? At({0.7f, 0.5f}, {0.5f, 0.5f}, {480.0f, 170.0f})
                                        : At({1.0f, 0.0f}, {1.0f, 0.0f}, {490.0f, 110.0f}, {-30.0f, 185.0f});
    GameObject& sign = Backing(kit, "PausedSign", place);
    kit.Label("Paused", At({0.5f, 0.5f}, {0.5f, 0.5f}, place.size - base::Vector2{30.0f, 20.0f}), "Paused",
              kit.Landscape() ? 96.0f : 72.0f, &sign, UiKit::Accent(), TextAlign::Center, true);
    sign.SetActive(false);
    kit.GetScene().CreateObject("PausedSignKeeper").AddComponent<PausedSign>(PausedSignDef{&pause, &sign});
}

void AddFinishCard(UiKit& kit) {
    GameObject& card = Backing(kit, "FinishCardPanel", At({0.5f, 0.5f}, {0.5f, 0.5f}, {820.0f, 640.0f}, {0.0f, 40.0f}));
    card.GetComponent<engine::Image>()->SetColor(cardColor);
    const auto line = [&](const char* name, float top, float height, float fontSize,
                          base::Color color) -> engine::Text& {
        return kit.Label(name, At({0.5f, 1.0f}, {0.5f, 1.0f}, {760.0f, height}, {0.0f, -top}), "", fontSize, &card,
                         color, TextAlign::Center, true);
    };
    line("FinishTitle", 30.0f, 90.0f, 64.0f, UiKit::Accent()).SetText("Finished");
    FinishCardDef def;
    def.card = &card;
    def.time = &line("FinishTime", 130.0f, 110.0f, 88.0f, UiKit::Ink());
    // One line: at 38 px the longest ("Best times are kept at the elite level") wrapped and lost its second line.
    def.best = &line("FinishBest", 250.0f, 60.0f, 30.0f, UiKit::Ink());
    // The fast-time mark as the course selection shows it: the gold tile with its stopwatch at the right end.
    GameObject& fast = kit.Picture("FinishFast", At({0.5f, 1.0f}, {0.5f, 1.0f}, {300.0f, 108.0f}, {0.0f, -312.0f}),
                                   kit.LoadPicture(picture_paths::fastTime), base::Color::White(), &card);
    kit.Label("FinishFastCaption", At({0.0f, 0.5f}, {0.0f, 0.5f}, {176.0f, 60.0f}, {16.0f, 0.0f}), "Fast time", 32.0f,
              &fast, UiKit::ButtonInk(), TextAlign::Left, true);
    def.fastMark = &fast;
    def.unlocked = &line("FinishUnlocked", 420.0f, 60.0f, 38.0f, UiKit::Accent());
    kit.Button("FinishAgain", At({0.5f, 0.0f}, {0.5f, 0.0f}, {300.0f, 110.0f}, {-170.0f, 40.0f}), "Run again", &card,
               44.0f)
        .AddComponent<Reload>();
    kit.Button("FinishMenu", At({0.5f, 0.0f}, {0.5f, 0.0f}, {300.0f, 110.0f}, {170.0f, 40.0f}), "Menu", &card, 44.0f)
        .AddComponent<Menu>();
    card.SetActive(false);
    kit.GetScene().CreateObject(FinishCard::objectName).AddComponent<FinishCard>(def);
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
