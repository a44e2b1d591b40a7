// The finish: with every control punched in order it ends the run, shows the time, keeps the best time and
// unlocks the next distance, then brings back the run buttons, shows the scene's finish card and offers an advert.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/behaviour.h"
#include "game/run/finish_result.h"
#include "game/state/globall_obj.h"

namespace kite::game {

class findFn final : public engine::Behaviour {
public:
    // The control-order list picked by the course's rank when the finish is created.
    NameList dst = nullptr;
    // How far the run buttons are moved back on screen along x.
    int32_t intHide = 10000;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Minutes and seconds of a finish time, "01:15" for 75 s, "100:00" for 6000 s; below 0 counts as 0.
    static std::string TimeText(int32_t seconds);

private:
    void Unlock(FinishResult& result);
    void KeepBestTime(FinishResult& result);
    void ShowRunButtons();
};

}  // namespace kite::game
