/*
 * Collects a title and an ordered list of parts, builds them once as objects in the active scene,
 * and turns input on those objects into calls to the subscribed handlers. Content has to be
 * appended before Show, which measures each part, stacks them from the top down and only then
 * sizes the panel. The drawn objects are remembered by id and looked up in the active scene at
 * each use, so a replaced scene reads as a closed dialog. The first completion or dismissal sets
 * finished_, removes the objects and then notifies; later events are ignored.
 */
#include "platform/common/consent_dialog_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/color.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/rich_text.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "platform/common/overlay_element.h"

namespace kite::platform {

namespace {

constexpr base::Color backdropColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr base::Color panelColor{0.97f, 0.97f, 0.97f, 1.0f};
constexpr base::Color inkColor{0.1f, 0.1f, 0.12f, 1.0f};
constexpr base::Color linkColor{0.05f, 0.38f, 0.85f, 1.0f};
// The dialog's measures on a 1920 x 1080 screen either way round; other screens scale them by the tighter side.
constexpr float referenceLong = 1920.0f;
constexpr float referenceShort = 1080.0f;
constexpr float titleSize = 52.0f;
constexpr float bodySize = 32.0f;
constexpr float margin = 40.0f;
constexpr float gap = 20.0f;
constexpr float lineSpacing = 1.35f;
// A rough share of the font size one character takes across; enough to give wrapped text the rows it needs.
constexpr float charWidth = 0.55f;
constexpr float toggleSide = 64.0f;
constexpr float buttonWidth = 400.0f;
constexpr float buttonHeight = 100.0f;
// Lines much longer than this are hard to follow, so a wide screen gets a panel no wider.
constexpr float widestPanel = 1400.0f;
// The share of the screen's width and height the panel may take at most.
constexpr float panelShare = 0.9f;

// The size is in screen pixels, so callers pass measures that have already been through S().
engine::Text& AddText(engine::GameObject& object, std::string text, float size, base::Color color,
                      engine::TextAlign align, bool bold) {
    engine::TextDef def;
    def.text = std::move(text);
    def.fontSize = size;
    def.color = color;
    def.align = align;
    def.bold = bold;
    return object.AddComponent<engine::Text>(def);
}

// The height wrapped text of this size needs across the width.
float TextHeight(std::string_view text, float size, float width) {
    // At least one character per row, so a very narrow width cannot lead to a division by zero
    // below.
    const float perLine = std::max(1.0f, std::floor(width / (size * charWidth)));
    float lines = 0.0f;
    size_t start = 0;
    // The comparison includes the end of the text, so an empty text still gets one row and a
    // trailing line break adds an empty one. The step past the end then stops the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const float chars = static_cast<float>(end - start);
        lines += std::max(1.0f, std::ceil(chars / perLine));
        start = end + 1;
    }
    return lines * size * lineSpacing;
}

bool HasLinks(const std::vector<engine::RichTextSpan>& spans) {
    return std::any_of(spans.begin(), spans.end(), [](const engine::RichTextSpan& span) { return span.IsLink(); });
}

// Has to agree with the height AddRichText returns for the same text, size and width, because
// AddToggle reserves its description areas with this before AddRichText fills them. A text with
// links costs one extra row, however many links it has.
float RichTextHeight(const std::string& richText, float size, float width) {
    const std::vector<engine::RichTextSpan> spans = engine::ParseRichText(richText);
    const float height = TextHeight(engine::RichTextPlain(richText), size, width);
    return HasLinks(spans) ? height + size * lineSpacing : height;
}

}  // namespace

void ConsentDialogView::SetTitle(std::string_view title) {
    title_ = std::string(title);
}

// Parts are drawn in the order of the Append calls, whatever their kinds. They are only stored
// here, and Show reads them once, so a part appended later is not drawn.
void ConsentDialogView::AppendText(std::string_view richText) {
    parts_.emplace_back(TextPart{std::string(richText)});
}

void ConsentDialogView::AppendToggle(const engine::ConsentToggleDef& toggle) {
    parts_.emplace_back(TogglePart{toggle});
}

void ConsentDialogView::AppendButton(const engine::ConsentButtonDef& button) {
    parts_.emplace_back(ButtonPart{button});
}

// Handlers run in the order they were subscribed and stay for the life of the view.
void ConsentDialogView::SubscribeDismissed(DismissedHandler handler) {
    dismissed_.push_back(std::move(handler));
}

void ConsentDialogView::SubscribeCompleted(CompletedHandler handler) {
    completed_.push_back(std::move(handler));
}

void ConsentDialogView::SubscribeToggleStateUpdated(ToggleHandler handler) {
    toggled_.push_back(std::move(handler));
}

// The active scene alone is not proof that the dialog is there, since it may have replaced the one
// shown over; the root must be found in it too. A root_ of 0 means nothing has been shown yet.
engine::Scene* ConsentDialogView::ShownScene() const {
    engine::Scene* scene = engine_->Scenes().ActiveScene();
    if (scene == nullptr || root_ == 0 || scene->FindById(root_) == nullptr) {
        return nullptr;
    }
    return scene;
}

bool ConsentDialogView::IsOpen() const {
    return shown_ && !finished_ && ShownScene() != nullptr;
}

void ConsentDialogView::Show(bool dismissible) {
    // shown_ is never reset, so a dialog that was completed or dismissed cannot be shown again. A
    // call that finds no active scene returns before setting it, which leaves a later Show
    // possible.
    if (shown_) {
        engine_->GetLog().Write("Consent dialog: already shown; shown once only");
        return;
    }
    engine::Scene* scene = engine_->Scenes().ActiveScene();
    if (scene == nullptr) {
        engine_->GetLog().Write("Consent dialog: no screen to show it over");
        return;
    }
    shown_ = true;
    dismissible_ = dismissible;
    // The scene's objects hold only weak references to the view, so they do not keep it alive, and
    // their callbacks do nothing once it is gone. The view must be owned by a shared_ptr for this,
    // or the weak reference is empty from the start.
    const std::weak_ptr<ConsentDialogView> weak = weak_from_this();

    engine::GameObject& root = OverlayElement::Create(*scene, rootName, nullptr, OverlayElement::Fill(0.0f));
    root.AddComponent<engine::Image>(nullptr, backdropColor);
    root.AddComponent<OverlayElement>([weak] {
        if (auto self = weak.lock()) {
            self->Dismiss();
        }
    });
    root_ = root.Id();

    const engine::Screen& screen = engine_->GetScreen();
    // A screen size of zero counts as one pixel, which keeps scale_ above zero and with it the
    // divisor in TextHeight.
    const float screenWidth = static_cast<float>(std::max(screen.width, 1));
    const float screenHeight = static_cast<float>(std::max(screen.height, 1));
    // Long side is compared with long side and short with short, so orientation does not matter:
    // 1920 x 1080 and 1080 x 1920 both give 1, while 2560 x 1080 gives min(1.33, 1) = 1. scale_
    // must be set before the first use of S() below.
    scale_ = std::min(std::max(screenWidth, screenHeight) / referenceLong,
                      std::min(screenWidth, screenHeight) / referenceShort);
    // At scale 1 a 1920 wide screen would allow 1728 pixels and is held to 1400; a 1080 wide one
    // gets 972, which leaves 892 for the text between the margins.
    const float panelWidth = std::min(screenWidth * panelShare, S(widestPanel));
    // Placed once its content is measured: as tall as what it holds, in the middle of the screen.
    engine::UiRectDef panelRect;
    panelRect.size = {panelWidth, 0.0f};
    engine::GameObject& panel = OverlayElement::Create(*scene, "ConsentPanel", &root, panelRect);
    panel.AddComponent<engine::Image>(nullptr, panelColor);
    panel.AddComponent<OverlayElement>();
    const float width = panelWidth - 2 * S(margin);

    // From here top is the distance from the panel's upper edge to the next free row. Each Add
    // method returns the height it used, and the gap is added after it.
    float top = S(margin);
    const float titleHeight = TextHeight(title_, S(titleSize), width);
    engine::GameObject& title =
        OverlayElement::Create(*scene, titleName, &panel, OverlayElement::TopRow(top, titleHeight, S(margin)));
    AddText(title, title_, S(titleSize), inkColor, engine::TextAlign::Center, true);
    top += titleHeight + S(gap);

    int textCount = 0;
    // The parts are taken by non-const reference because AddToggle writes the ids of the objects
    // it makes back into its part, where ToggleStates and ToggleChanged find them.
    for (Part& part : parts_) {
        if (auto* text = std::get_if<TextPart>(&part)) {
            ++textCount;
            top += AddRichText(*scene, panel, "ConsentText" + std::to_string(textCount), text->richText, top, width);
        } else if (auto* toggle = std::get_if<TogglePart>(&part)) {
            top += AddToggle(*scene, panel, *toggle, top, width);
        } else if (auto* button = std::get_if<ButtonPart>(&part)) {
            top += AddButton(*scene, panel, *button, top);
        }
        top += S(gap);
    }
    // The last gap added has nothing below it, so it is exchanged for the bottom margin.
    const float height = top - S(gap) + S(margin);
    if (height > screenHeight) {
        engine_->GetLog().Write("Consent dialog: its content is taller than the screen");
    }
    // The panel is held to the screen's height, but the rows keep the places they were given from
    // its top edge. The layout is applied only after this, when the final height is known.
    panel.GetComponent<engine::UiRect>()->Resize({panelWidth, std::min(height, screenHeight)});
    engine::ApplyUiLayout(*scene, screen, screen);
}

float ConsentDialogView::AddRichText(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                     const std::string& richText, float top, float width) {
    const std::vector<engine::RichTextSpan> spans = engine::ParseRichText(richText);
    const std::string plain = engine::RichTextPlain(richText);
    const float textHeight = TextHeight(plain, S(bodySize), width);
    engine::GameObject& paragraph =
        OverlayElement::Create(scene, name, &parent, OverlayElement::TopRow(top, textHeight, S(margin)));
    // The paragraph itself takes no input; only the link objects below it do.
    paragraph.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
    AddText(paragraph, plain, S(bodySize), inkColor, engine::TextAlign::Left, false);
    if (!HasLinks(spans)) {
        return textHeight;
    }
    // The links stand in a row under their paragraph, each opening its address.
    std::vector<const engine::RichTextSpan*> links;
    for (const engine::RichTextSpan& span : spans) {
        if (span.IsLink()) {
            links.push_back(&span);
        }
    }
    const float rowHeight = S(bodySize) * lineSpacing;
    // The row is divided evenly by anchors: with two links the first spans 0 to 0.5 of the
    // parent's width and the second 0.5 to 1. The negative width in the loop takes one gap off
    // each share to keep neighbours apart.
    const float share = 1.0f / static_cast<float>(links.size());
    for (size_t i = 0; i < links.size(); ++i) {
        engine::UiRectDef rect;
        rect.anchorMin = {share * static_cast<float>(i), 1.0f};
        rect.anchorMax = {share * static_cast<float>(i + 1), 1.0f};
        rect.pivot = {0.5f, 1.0f};
        rect.size = {-S(gap), rowHeight};
        rect.offset = {0.0f, -(top + textHeight)};
        engine::GameObject& link = OverlayElement::Create(scene, name + "Link" + std::to_string(i + 1), &parent, rect);
        AddText(link, links[i]->text, S(bodySize), linkColor, engine::TextAlign::Center, false);
        engine::Engine* engine = engine_;
        // The address is copied because links points into spans, which is gone when this method
        // returns, while the callback runs later.
        const std::string address = links[i]->address;
        link.AddComponent<OverlayElement>([engine, address] { engine->Platform().OpenUrl(address); });
    }
    return textHeight + rowHeight;
}

float ConsentDialogView::AddToggle(engine::Scene& scene, engine::GameObject& panel, TogglePart& part, float top,
                                   float width) {
    const engine::ConsentToggleDef& def = part.def;
    // The row fits whichever is taller, the toggle or its title. At scale 1 that is the toggle: 64
    // against 32 * 1.35 * 1.3 = 56.2.
    const float rowHeight = std::max(S(toggleSide), S(bodySize) * lineSpacing * 1.3f);
    engine::GameObject& row = OverlayElement::Create(scene, ToggleName(def.id) + "Row", &panel,
                                                     OverlayElement::TopRow(top, rowHeight, S(margin)));
    row.GetComponent<engine::UiRect>()->SetRaycastTarget(false);

    engine::UiRectDef boxRect;
    boxRect.anchorMin = {0.0f, 0.5f};
    boxRect.anchorMax = {0.0f, 0.5f};
    boxRect.pivot = {0.0f, 0.5f};
    boxRect.size = {S(toggleSide), S(toggleSide)};
    // A toggle that is not interactable is no raycast target but still gets its Toggle component,
    // so its state is reported with the others.
    boxRect.raycastTarget = def.interactable;
    engine::GameObject& box = OverlayElement::Create(scene, ToggleName(def.id), &row, boxRect);
    auto& toggle = box.AddComponent<engine::Toggle>(def.isOn);
    const std::weak_ptr<ConsentDialogView> weak = weak_from_this();
    const std::string id = def.id;
    toggle.AddListener([weak, id](bool isOn) {
        if (auto self = weak.lock()) {
            self->ToggleChanged(id, isOn);
        }
    });
    part.toggleObject = box.Id();

    engine::UiRectDef titleRect;
    titleRect.anchorMin = {0.0f, 0.0f};
    titleRect.anchorMax = {1.0f, 1.0f};
    // The title fills the row except for the toggle and a gap, 84 pixels at scale 1; the pivot at
    // the right edge puts the space taken off on the left, where the toggle stands.
    titleRect.size = {-(S(toggleSide) + S(gap)), 0.0f};
    titleRect.pivot = {1.0f, 0.5f};
    engine::GameObject& title = OverlayElement::Create(scene, ToggleName(def.id) + "Title", &row, titleRect);
    title.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
    AddText(title, def.title, S(bodySize) * 1.2f, inkColor, engine::TextAlign::Left, true);

    float used = rowHeight + S(gap);
    const float onHeight = RichTextHeight(def.onDescription, S(bodySize), width);
    const float offHeight = RichTextHeight(def.offDescription, S(bodySize), width);
    // Room is kept for the taller description, so what stands below does not move when the toggle
    // changes. With 3 rows for on and 2 for off, 3 rows are reserved in both states.
    const float descriptionHeight = def.descriptionFollowsState ? std::max(onHeight, offHeight) : onHeight;
    // The two descriptions share one place; the one of the toggle's state is shown.
    engine::GameObject& on = OverlayElement::Create(scene, ToggleName(def.id) + "On", &panel,
                                                    OverlayElement::TopRow(top + used, onHeight, 0.0f));
    on.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
    AddRichText(scene, on, ToggleName(def.id) + "OnText", def.onDescription, 0.0f, width);
    part.onDescription = on.Id();
    // Without this the on description stays visible in either state and offDescription remains 0.
    if (def.descriptionFollowsState) {
        engine::GameObject& off = OverlayElement::Create(scene, ToggleName(def.id) + "Off", &panel,
                                                         OverlayElement::TopRow(top + used, offHeight, 0.0f));
        off.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
        AddRichText(scene, off, ToggleName(def.id) + "OffText", def.offDescription, 0.0f, width);
        part.offDescription = off.Id();
        on.SetActive(def.isOn);
        off.SetActive(!def.isOn);
    }
    return used + descriptionHeight;
}

// Buttons are centred one below another, each in a row of its own, with the same size whatever the
// length of their titles.
float ConsentDialogView::AddButton(engine::Scene& scene, engine::GameObject& panel, const ButtonPart& part, float top) {
    engine::UiRectDef rect;
    rect.anchorMin = {0.5f, 1.0f};
    rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.size = {S(buttonWidth), S(buttonHeight)};
    rect.offset = {0.0f, -top};
    engine::GameObject& button = OverlayElement::Create(scene, ButtonName(part.def.id), &panel, rect);
    button.AddComponent<engine::Image>(nullptr, part.def.backgroundColor);
    const std::weak_ptr<ConsentDialogView> weak = weak_from_this();
    const std::string id = part.def.id;
    button.AddComponent<OverlayElement>([weak, id] {
        if (auto self = weak.lock()) {
            self->Complete(id);
        }
    });
    engine::GameObject& label =
        OverlayElement::Create(scene, ButtonName(part.def.id) + "Title", &button, OverlayElement::Fill(0.0f));
    label.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
    AddText(label, part.def.title, S(bodySize) * 1.2f, part.def.titleColor, engine::TextAlign::Center, true);
    return S(buttonHeight);
}

// Starts from each toggle's initial value and replaces it with the live one where the object can
// still be found. Before Show, or after the scene has gone, the result is therefore the initial
// values. Toggles that share an id leave one entry, the last one's.
std::map<std::string, bool> ConsentDialogView::ToggleStates() const {
    std::map<std::string, bool> states;
    const engine::Scene* scene = ShownScene();
    for (const Part& part : parts_) {
        const auto* toggle = std::get_if<TogglePart>(&part);
        if (toggle == nullptr) {
            continue;
        }
        bool isOn = toggle->def.isOn;
        if (scene != nullptr) {
            if (const engine::GameObject* box = scene->FindById(toggle->toggleObject)) {
                if (const auto* component = box->GetComponent<engine::Toggle>()) {
                    isOn = component->IsOn();
                }
            }
        }
        states[toggle->def.id] = isOn;
    }
    return states;
}

void ConsentDialogView::ToggleChanged(const std::string& id, bool isOn) {
    if (finished_) {
        return;
    }
    // The descriptions are switched before the handlers run, so a handler already sees the dialog
    // in its new state.
    if (engine::Scene* scene = ShownScene()) {
        for (const Part& part : parts_) {
            const auto* toggle = std::get_if<TogglePart>(&part);
            if (toggle == nullptr || toggle->def.id != id || !toggle->def.descriptionFollowsState) {
                continue;
            }
            if (engine::GameObject* on = scene->FindById(toggle->onDescription)) {
                on->SetActive(isOn);
            }
            if (engine::GameObject* off = scene->FindById(toggle->offDescription)) {
                off->SetActive(!isOn);
            }
        }
    }
    // A handler may drop the last outside reference to the view, so this one keeps it alive until
    // the loop ends. The handlers are copied because one may subscribe another and reallocate the
    // vector; the newcomer is first called at the next change.
    const std::shared_ptr<ConsentDialogView> self = shared_from_this();
    const std::vector<ToggleHandler> handlers = toggled_;
    for (const ToggleHandler& handler : handlers) {
        handler(*this, id, isOn);
    }
}

// Does nothing when the dialog's scene has already gone. ShownScene has just found the root, so
// the second lookup can be dereferenced.
void ConsentDialogView::Close() {
    if (engine::Scene* scene = ShownScene()) {
        scene->Destroy(*scene->FindById(root_));
    }
}

void ConsentDialogView::Complete(const std::string& buttonId) {
    if (finished_) {
        return;
    }
    engine::ConsentResult result;
    result.buttonId = buttonId;
    // Read before Close, because the live states are in the objects that Close destroys;
    // afterwards the initial values could be reported instead.
    result.toggleStates = ToggleStates();
    // Set before any handler runs, so a handler that leads back to Complete or Dismiss cannot
    // report a second outcome.
    finished_ = true;
    Close();
    const std::shared_ptr<ConsentDialogView> self = shared_from_this();
    const std::vector<CompletedHandler> handlers = completed_;
    for (const CompletedHandler& handler : handlers) {
        handler(*this, result);
    }
}

void ConsentDialogView::Dismiss() {
    // When the dialog is not dismissible, input on the backdrop ends here and only a button can
    // finish it.
    if (!dismissible_ || finished_) {
        return;
    }
    finished_ = true;
    Close();
    const std::shared_ptr<ConsentDialogView> self = shared_from_this();
    const std::vector<DismissedHandler> handlers = dismissed_;
    for (const DismissedHandler& handler : handlers) {
        handler(*this);
    }
}

}  // namespace kite::platform
