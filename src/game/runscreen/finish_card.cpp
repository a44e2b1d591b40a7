/*
 * Turns a finish result into card texts, shows them and holds back an advert until the player
 * leaves. LinesFor works from the result alone; Show writes its lines to the widgets and marks the
 * advert as due. OfferAdvertOnLeaving later uses up that mark.
 */
#include "game/runscreen/finish_card.h"

#include "base/assert.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/menus/course_best_time.h"
#include "game/menus/sel_dist.h"
#include "game/movement/run_clock.h"
#include "game/runscreen/scene_script.h"
#include "game/state/globall_obj.h"

namespace kite::game {

FinishCardLines FinishCard::LinesFor(const FinishResult& result) {
    FinishCardLines lines;
    lines.time = "Time " + RunClock::ElapsedText(result.seconds);
    if (!result.keepsBestTime) {
        lines.best = "Best times are kept at the elite level";
    } else if (!result.BeatTheBest()) {
        // A kept time that did not beat the best shows the standing best, taken from bestAfter.
        lines.best = CourseBestTime::Caption(result.bestAfter);
    } else if (result.bestBefore >= CourseBestTime::noBestTime) {
        // A previous best at or above noBestTime means there was none, so no beaten time can be
        // quoted.
        lines.best = "First best time!";
    } else {
        lines.best = "New best time! " + RunClock::ElapsedText(result.bestBefore) + " beaten";
    }
    if (!result.unlocked.empty()) {
        lines.unlocked = "Unlocked: " + result.unlocked;
    }
    // The course selection marks a best time under ten minutes; a run kept at that level and that fast earns it.
    lines.fast = result.keepsBestTime && result.seconds < SelDist::fastTime;
    return lines;
}

void FinishCard::OnCreate() {
    KITE_ASSERT(def_.card != nullptr && def_.time != nullptr && def_.best != nullptr && def_.unlocked != nullptr &&
                def_.fastMark != nullptr);
}

bool FinishCard::ShowIn(engine::Scene& scene, const FinishResult& result) {
    FinishCard* card = ScriptOn<FinishCard>(scene, objectName);
    if (card == nullptr || card->def_.card == nullptr) {
        // False covers both a scene without the script and a script without a card wired; no
        // advert becomes due.
        return false;
    }
    card->Show(result);
    return true;
}

void FinishCard::OfferAdvertOnLeaving(engine::Scene& scene) {
    FinishCard* card = ScriptOn<FinishCard>(scene, objectName);
    if (card == nullptr || !card->advertDue_) {
        return;
    }
    // Cleared before the offer, so a second way out offers nothing until Show runs again.
    card->advertDue_ = false;
    GloballObj::ShowInterstitial(card->GetEngine());
}

void FinishCard::Show(const FinishResult& result) {
    if (def_.card == nullptr) {
        return;
    }
    const FinishCardLines lines = LinesFor(result);
    def_.time->SetText(lines.time);
    def_.best->SetText(lines.best);
    // Written even when empty, so that a text from an earlier showing does not linger.
    def_.unlocked->SetText(lines.unlocked);
    def_.fastMark->SetActive(lines.fast);
    def_.card->SetActive(true);
    advertDue_ = true;
}

}  // namespace kite::game
