/*
 * Tracks one advert through the flags loading_, shown_, showing_ and destroyed_, and builds its
 * card out of scene objects. LoadAd stamps the frame clock, IsLoaded measures from that stamp, and
 * Show reaches PutUpCard only when IsLoaded agrees. CloseClicked and Destroy take the card down on
 * purpose, while a card lost with its scene arrives in CardDiscarded, which starts a routine to
 * build it again. card_ holds the id of the card that is up, or 0 for none. The advert must be
 * owned by a shared_ptr, because its callbacks and the close path obtain references to it from
 * itself.
 */
#include "platform/common/house_interstitial.h"

#include <utility>

#include "base/color.h"
#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "platform/common/overlay_element.h"

namespace kite::platform {

namespace {

constexpr base::Color cardColor{0.06f, 0.16f, 0.12f, 1.0f};
constexpr base::Color closeColor{0.92f, 0.92f, 0.92f, 1.0f};
constexpr base::Color lightInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr base::Color darkInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr float symbolSide = 360.0f;
constexpr float closeSide = 130.0f;

constexpr int32_t firstCardSymbol = 1;
constexpr int32_t lastCardSymbol = 20;

engine::Text& AddText(engine::GameObject& object, std::string text, float size, base::Color color, bool bold) {
    engine::TextDef def;
    def.text = std::move(text);
    def.fontSize = size;
    def.color = color;
    def.bold = bold;
    return object.AddComponent<engine::Text>(def);
}

}  // namespace

HouseInterstitial::HouseInterstitial(engine::Engine& engine, HouseInterstitialDef def)
    : engine_(&engine), def_(std::move(def)) {
    // After this check def_.symbol always names a card, so PutUpCard can build the picture path
    // and the text line from it without testing again.
    if (def_.symbol < firstCardSymbol || def_.symbol > lastCardSymbol) {
        engine_->GetLog().Write("House adverts: symbol " + std::to_string(def_.symbol) + " has no card; showing 1");
        def_.symbol = firstCardSymbol;
    }
}

int32_t HouseInterstitial::SymbolOfAdvert(int advertNumber) {
    const int cards = lastCardSymbol - firstCardSymbol + 1;
    // The remainder is taken twice so that numbers below 1 wrap as well. Advert 21 gives 20 % 20 =
    // 0 and so symbol 1; advert 0 gives -1, then 19, and so symbol 20.
    const int index = ((advertNumber - 1) % cards + cards) % cards;
    return firstCardSymbol + index;
}

std::string HouseInterstitial::CardLine(int32_t symbol, std::string_view name) {
    std::string line = "Symbol " + std::to_string(symbol);
    if (name.empty()) {
        return line;
    }
    // With symbol 3 and "hill" the finished line has 14 characters, so the name's first letter is
    // at index 14 - 4 = 10 and turns into 'H'. An empty name has already returned, as it has no
    // first letter to index.
    line += ": ";
    line += name;
    // The names are plain ASCII; the locale's own upper case has no say in them.
    char& first = line[line.size() - name.size()];
    if (first >= 'a' && first <= 'z') {
        first = static_cast<char>(first - 'a' + 'A');
    }
    return line;
}

std::string HouseInterstitial::RequestLine(std::string_view adUnitId, const engine::AdRequest& request) {
    std::string line = "House adverts: request for \"" + std::string(adUnitId) + "\"";
    if (request.extras.empty()) {
        return line + " with no extras";
    }
    line += " with extras";
    for (const auto& [key, value] : request.extras) {
        line.append(" ").append(key).append("=").append(value);
    }
    return line;
}

void HouseInterstitial::Destroy() {
    destroyed_ = true;
    loading_ = false;
    if (showing_) {
        // Cleared before the card goes, so CardDiscarded would ignore any report from it. The
        // closed handlers are not run here; only CloseClicked calls them.
        showing_ = false;
        TakeDownCard();
    }
}

void HouseInterstitial::SubscribeClosed(ClosedHandler handler) {
    closed_.push_back(std::move(handler));
}

void HouseInterstitial::LoadAd(const engine::AdRequest& request) {
    // Recorded before any check, so Requests() also lists the loads that are refused or fail.
    requests_.push_back(request);
    engine_->GetLog().Write(RequestLine(def_.adUnitId, request));
    if (destroyed_ || shown_) {
        engine_->GetLog().Write("House adverts: this advert has been destroyed or shown; it loads no more");
        return;
    }
    if (def_.failLoads) {
        engine_->GetLog().Write("House adverts: no advert to give; the load failed");
        loading_ = false;
        return;
    }
    // Means that a load has begun, and stays true once the wait is over. Loading again before the
    // show restarts the wait: with loadSeconds 1, loads at 5.0 and 5.5 make the advert ready at
    // 6.5.
    loading_ = true;
    loadStartSeconds_ = engine_->Clock().Time();
}

bool HouseInterstitial::IsLoaded() const {
    // Loading is finished once its time has passed on the frame clock; no routine needed, so a scene change cannot
    // interrupt it.
    return loading_ && !shown_ && !destroyed_ &&
           engine_->Clock().Time() >= loadStartSeconds_ + static_cast<double>(def_.loadSeconds);
}

void HouseInterstitial::Show() {
    if (!IsLoaded()) {
        engine_->GetLog().Write("House adverts: show asked of an advert that is not loaded; nothing shown");
        return;
    }
    // Never reset, so IsLoaded is false from here on and a second Show or a later LoadAd is turned
    // away.
    shown_ = true;
    showing_ = true;
    PutUpCard();
}

// Runs for the first show and again after each scene change. Everything hangs under one root
// object, the only one whose id is kept.
void HouseInterstitial::PutUpCard() {
    engine::Scene* scene = engine_->Scenes().ActiveScene();
    if (scene == nullptr) {
        engine_->GetLog().Write("House adverts: no screen to show the card over");
        return;
    }
    // The callbacks live in the scene, so they hold the advert weakly: the card does not keep it
    // alive, and a click after it has gone does nothing.
    const std::weak_ptr<HouseInterstitial> weak = weak_from_this();
    engine::GameObject& card = OverlayElement::Create(*scene, cardName, nullptr, OverlayElement::Fill(0.0f));
    card_ = card.Id();
    card.AddComponent<engine::Image>(nullptr, cardColor);
    const engine::ObjectId id = card_;
    // The root has no click action, so a click beside the button closes nothing. It alone carries
    // a discard callback, so losing the card is reported once, with the id it was built under.
    card.AddComponent<OverlayElement>(nullptr, [weak, id] {
        if (auto self = weak.lock()) {
            self->CardDiscarded(id);
        }
    });

    // The heading sits under the close button, which a narrow screen would otherwise push it against.
    engine::GameObject& heading = OverlayElement::Create(*scene, "HouseInterstitialHeading", &card,
                                                         OverlayElement::TopRow(closeSide + 80.0f, 80.0f, 60.0f));
    AddText(heading, "Kite symbol trainer", 52.0f, lightInk, true);

    engine::UiRectDef symbolRect;
    symbolRect.size = {symbolSide, symbolSide};
    symbolRect.offset = {0.0f, 40.0f};
    engine::GameObject& symbol = OverlayElement::Create(*scene, "HouseInterstitialSymbol", &card, symbolRect);
    auto& picture = symbol.AddComponent<engine::Image>();
    engine::Resources* resources = engine_->GetResources();
    // The number follows the prefix directly, so symbol 7 loads the prefix with "7" appended.
    // Without resources or a prefix the image simply gets no picture.
    if (resources != nullptr && !def_.symbolPicturePrefix.empty()) {
        picture.SetPicture(resources->LoadImage(def_.symbolPicturePrefix + std::to_string(def_.symbol)));
    }

    engine::UiRectDef meaningRect = OverlayElement::TopRow(0.0f, 70.0f, 160.0f);
    // TopRow hangs a row from the top edge; moving both vertical anchors to 0.5 hangs it from the
    // card's middle, still at full width less 160 on each side.
    meaningRect.anchorMin.y = 0.5f;
    meaningRect.anchorMax.y = 0.5f;
    // Half the symbol's side, less its upward shift, plus a gap of 30: 180 - 40 + 30 = 170 below
    // the middle for the top of this line. The hint copies the rectangle and goes 80 lower, to
    // 250.
    meaningRect.offset = {0.0f, -(symbolSide * 0.5f - 40.0f + 30.0f)};
    engine::GameObject& meaning = OverlayElement::Create(*scene, meaningName, &card, meaningRect);
    AddText(meaning, CardLine(def_.symbol, def_.symbolName), 44.0f, lightInk, false);

    engine::UiRectDef hintRect = meaningRect;
    hintRect.offset.y -= 80.0f;
    engine::GameObject& hint = OverlayElement::Create(*scene, "HouseInterstitialHint", &card, hintRect);
    AddText(hint, "Walk round every feature in the symbol trainer.", 32.0f, lightInk, false);

    // Anchor and pivot share the top right corner, so the offset is the gap to the edges. The
    // button spans 40 to 170 below the top, and the heading starts at 210.
    engine::UiRectDef closeRect;
    closeRect.anchorMin = {1.0f, 1.0f};
    closeRect.anchorMax = {1.0f, 1.0f};
    closeRect.pivot = {1.0f, 1.0f};
    closeRect.size = {closeSide * 2.0f, closeSide};
    closeRect.offset = {-40.0f, -40.0f};
    engine::GameObject& close = OverlayElement::Create(*scene, closeName, &card, closeRect);
    // The game's own button face, so that the way out reads as a button; a flat face without one.
    engine::PictureRef closeFace;
    if (engine::Resources* resources = engine_->GetResources(); resources != nullptr && !def_.closePicture.empty()) {
        closeFace = resources->LoadImage(def_.closePicture);
    }
    close.AddComponent<engine::Image>(closeFace, closeFace != nullptr ? base::Color::White() : closeColor);
    close.AddComponent<OverlayElement>([weak] {
        if (auto self = weak.lock()) {
            self->CloseClicked();
        }
    });
    engine::GameObject& label =
        OverlayElement::Create(*scene, "HouseInterstitialCloseTitle", &close, OverlayElement::Fill(0.0f));
    // The label covers the whole button and would otherwise catch the click meant for the element
    // under it.
    label.GetComponent<engine::UiRect>()->SetRaycastTarget(false);
    AddText(label, "Close", 40.0f, darkInk, true);

    // Comes last so that this layout pass covers every element added above.
    engine::ApplyUiLayout(*scene, engine_->GetScreen(), engine_->GetScreen());
}

void HouseInterstitial::TakeDownCard() {
    const engine::ObjectId card = card_;
    card_ = 0;
    engine::Scene* scene = engine_->Scenes().ActiveScene();
    if (scene == nullptr || card == 0) {
        return;
    }
    // Looked up by id rather than kept as a pointer, since the card may already have gone with its
    // scene.
    if (engine::GameObject* object = scene->FindById(card)) {
        if (auto* element = object->GetComponent<OverlayElement>()) {
            // Without this, the element's destructor would report a deliberate removal as a lost
            // card.
            element->ForgetDiscard();
        }
        scene->Destroy(*object);
    }
}

void HouseInterstitial::CardDiscarded(engine::ObjectId card) {
    // Drops reports that call for no new card: the advert is no longer showing, or the id is not
    // that of the current card.
    if (!showing_ || card != card_) {
        return;
    }
    card_ = 0;
    // The scene under the card is being replaced: the card goes up again over the new one, in the second frame of
    // the new scene, as a routine begun outside a frame's routine phase resumes.
    engine_->Routines().Start(PutUpCardAgain(weak_from_this()));
}

// Static, with the weak pointer passed by value, so the suspended routine neither refers to the
// advert directly nor prolongs its life.
engine::Routine HouseInterstitial::PutUpCardAgain(std::weak_ptr<HouseInterstitial> advert) {
    co_await engine::NextFrame{};
    // Checked after the wait, because meanwhile the advert may have been destroyed or another card
    // put up.
    if (auto self = advert.lock(); self != nullptr && self->showing_ && self->card_ == 0) {
        self->PutUpCard();
    }
}

void HouseInterstitial::CloseClicked() {
    if (!showing_) {
        return;
    }
    // The state is settled and the card is down before any handler runs, so handlers see
    // IsShowing() false and a repeated click is ignored.
    showing_ = false;
    TakeDownCard();
    // Handlers may destroy this advert and drop the last reference to it.
    const std::shared_ptr<HouseInterstitial> self = shared_from_this();
    // Iterates over a copy, so a handler may subscribe another one without upsetting the loop; the
    // newcomer is not called for this close.
    const std::vector<ClosedHandler> handlers = closed_;
    const engine::AdClosedArgs args;
    for (const ClosedHandler& handler : handlers) {
        handler(*this, args);
    }
}

}  // namespace kite::platform
