// The consent dialog on a desktop, drawn with the engine's UI over the current screen: a dimmed backdrop and a
// panel with the title, the body's paragraphs with their links, the toggles with the description of their state,
// and the action buttons in their colours. Links open through the platform's handler for web addresses.
//
// The dialog belongs to the screen it was shown over: when that scene is replaced, the dialog goes with it and
// reports nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/services/consent_dialog.h"

namespace kite::engine {
class Engine;
class Scene;
}  // namespace kite::engine

namespace kite::platform {

class ConsentDialogView final : public engine::ConsentDialog, public std::enable_shared_from_this<ConsentDialogView> {
public:
    // Object names, for the platform's own tests and for whoever reads a scene dump.
    static constexpr const char* rootName = "ConsentDialog";
    static constexpr const char* titleName = "ConsentTitle";
    static std::string ToggleName(const std::string& id) { return "ConsentToggle_" + id; }
    static std::string ButtonName(const std::string& id) { return "ConsentButton_" + id; }

    explicit ConsentDialogView(engine::Engine& engine) : engine_(&engine) {}

    void SetTitle(std::string_view title) override;
    void AppendText(std::string_view richText) override;
    void AppendToggle(const engine::ConsentToggleDef& toggle) override;
    void AppendButton(const engine::ConsentButtonDef& button) override;
    void SubscribeDismissed(DismissedHandler handler) override;
    void SubscribeCompleted(CompletedHandler handler) override;
    void SubscribeToggleStateUpdated(ToggleHandler handler) override;
    void Show(bool dismissible) override;

    // Open: shown, not yet completed or dismissed, and still on the screen it was shown over.
    bool IsOpen() const;
    // What the toggles stand at now, by id.
    std::map<std::string, bool> ToggleStates() const;

private:
    struct TextPart {
        std::string richText;
    };
    struct TogglePart {
        engine::ConsentToggleDef def;
        engine::ObjectId toggleObject = 0;
        engine::ObjectId onDescription = 0;
        engine::ObjectId offDescription = 0;
    };
    struct ButtonPart {
        engine::ConsentButtonDef def;
    };
    using Part = std::variant<TextPart, TogglePart, ButtonPart>;

    // The scene the dialog is on while it is still there, else nullptr.
    engine::Scene* ShownScene() const;
    // Adds the rich text's paragraph and its links under the panel from `top` down; returns the height used.
    float AddRichText(engine::Scene& scene, engine::GameObject& panel, const std::string& name,
                      const std::string& richText, float top, float width);
    float AddToggle(engine::Scene& scene, engine::GameObject& panel, TogglePart& part, float top, float width);
    float AddButton(engine::Scene& scene, engine::GameObject& panel, const ButtonPart& part, float top);
    void ToggleChanged(const std::string& id, bool isOn);
    void Complete(const std::string& buttonId);
    void Dismiss();
    void Close();

    engine::Engine* engine_ = nullptr;
    std::string title_;
    std::vector<Part> parts_;
    std::vector<DismissedHandler> dismissed_;
    std::vector<CompletedHandler> completed_;
    std::vector<ToggleHandler> toggled_;
    bool shown_ = false;
    bool finished_ = false;
    bool dismissible_ = false;
    // Screen pixels per pixel of the dialog's measures.
    float S(float measure) const { return measure * scale_; }

    float scale_ = 1.0f;
    // The dialog's root object; ids are never reused, so a scene that replaced the dialog's finds nothing.
    engine::ObjectId root_ = 0;
};

}  // namespace kite::platform
