#include "game/run/find_fn.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/log.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/movement/run_clock.h"
#include "game/runscreen/finish_card.h"
#include "game/runscreen/panel_shift.h"
#include "game/state/catalogue.h"
#include "game/state/control_order.h"
#include "game/state/pref_keys.h"

namespace kite::game {

namespace {

constexpr int32_t noBestTime = 10000;
constexpr int32_t lowestRank = 0;
constexpr int32_t highestRank = 5;
constexpr int32_t eliteLevel = 2;

// The course the run scene set up, by the same stored names, defaults and fallback as the setup; the setup has
// already said what it made of names that are no course.
const CourseRow& CourseOfRun(const engine::PrefStore& prefs) {
    base::Log quiet;
    return StoredCourse(prefs, quiet);
}

// The distance that raising a map's unlock value from before to after opens: rank k >= 2 is open once the value
// holds k - 1, and the beginner course and Distance 1 always are. Empty when the map has no such distance.
std::string OpenedDistance(std::string_view map, int32_t before, int32_t after) {
    const int32_t opened = after + 1;
    if (opened <= std::max(before + 1, 1)) {
        return "";
    }
    for (const CourseRow& course : Courses()) {
        if (course.map == map && course.rank == opened) {
            return std::string(course.distance);
        }
    }
    return "";
}

}  // namespace

std::string findFn::TimeText(int32_t seconds) {
    // The finish shows the time as the run clock wrote it.
    return RunClock::ElapsedText(seconds);
}

void findFn::OnCreate() {
    dst = ControlOrderFor(Prefs().Get(keys::rang, 0));
}

void findFn::OnTriggerEnter(engine::Collider& /*other*/) {
    const std::string& ownName = GetGameObject().Name();
    if (dst == nullptr || dst->empty() || dst->front() != ownName || ownName != "Finish(Clone)") {
        return;
    }
    bool cardShown = false;
    if (GloballObj::isRun) {
        GloballObj::isRun = false;
        FinishResult result;
        result.seconds = GloballObj::iTime;
        Unlock(result);
        if (engine::GameObject* watch = Find("Watch")) {
            if (auto* text = watch->GetComponent<engine::Text>()) {
                text->SetText(TimeText(GloballObj::iTime));
            }
        } else {
            Log().Write("finish: no \"Watch\" label; the time is not shown");
        }
        KeepBestTime(result);
        ShowRunButtons();
        cardShown = FinishCard::ShowIn(CurrentScene(), result);
    }
    dst->erase(dst->begin());
    if (auto* audio = GetGameObject().GetComponent<engine::AudioSource>()) {
        audio->Play();
    }
    // The card has the moment of finishing to itself: it offers the advert when the player leaves it.
    if (!cardShown) {
        GloballObj::ShowInterstitial(GetEngine());
    }
}

void findFn::Unlock(FinishResult& result) {
    const std::string mapName = Prefs().Get(keys::map, "Study map");
    const MapRow* mapRow = FindMap(mapName);
    if (mapRow == nullptr) {
        Log().Write("finish: \"" + mapName + "\" has no unlock key; nothing is unlocked");
        return;
    }
    // The rank the course selection stored; before any choice, the rank of the course that was set up, so that a
    // first beginner run does not unlock distances that have not been run.
    int32_t rank = lowestRank;
    if (Prefs().HasKey(keys::rang)) {
        rank = Prefs().Get(keys::rang, 1);
    } else {
        rank = CourseOfRun(Prefs()).rank;
    }
    if (rank < lowestRank || rank > highestRank) {
        Log().Write("finish: \"Rang\" " + std::to_string(rank) + " is no rank; nothing is unlocked");
        return;
    }
    const std::string unlockKey = keys::LevelDoKey(mapRow->number);
    const int32_t before = Prefs().GetInt(unlockKey, 0);
    if (rank > before) {
        Prefs().SetInt(unlockKey, rank);
        result.unlocked = OpenedDistance(mapName, before, rank);
    }
}

void findFn::KeepBestTime(FinishResult& result) {
    if (Prefs().Get(keys::level, 0) != eliteLevel) {
        return;
    }
    // The course number the course selection stored; before any choice, the number of the course that was set
    // up, so that the time is not filed under another course.
    int32_t number = 0;
    if (Prefs().HasKey(keys::distNum)) {
        number = Prefs().Get(keys::distNum, 1);
    } else {
        number = CourseOfRun(Prefs()).number;
    }
    if (number < Courses().front().number || number > Courses().back().number) {
        Log().Write("finish: \"DistNum\" " + std::to_string(number) + " is no course; the time is not kept");
        return;
    }
    const std::string bestKey = keys::DistTimeKey(number);
    result.keepsBestTime = true;
    result.bestBefore = Prefs().GetInt(bestKey, noBestTime);
    result.bestAfter = result.bestBefore;
    if (GloballObj::iTime < result.bestBefore) {
        Prefs().SetInt(bestKey, GloballObj::iTime);
        result.bestAfter = GloballObj::iTime;
    }
}

void findFn::ShowRunButtons() {
    if (GloballObj::isVisR) {
        return;
    }
    GloballObj::isVisR = true;
    for (const char* name : {"reload", "pause", "menu"}) {
        engine::GameObject* button = Find(name);
        if (button == nullptr) {
            Log().Write(std::string("finish: no \"") + name + "\" button to show");
            continue;
        }
        PanelShift::Move(*button, true, intHide);
    }
}

}  // namespace kite::game
