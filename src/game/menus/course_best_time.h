// The best time kept for one course, written on its course button: "Best " and the time, or nothing while the
// course has none (times are kept only for runs at the elite level).
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/behaviour.h"

namespace kite::engine {
class Text;
}

namespace kite::game {

struct CourseBestTimeDef {
    engine::Text* label = nullptr;
    int32_t courseNumber = 0;
};

class CourseBestTime final : public engine::Behaviour {
public:
    // What a course's best-time key holds while no time has been kept.
    static constexpr int32_t noBestTime = 10000;

    explicit CourseBestTime(const CourseBestTimeDef& def = {}) : def_(def) {}

    void OnCreate() override;

    // The label's text for a stored best time.
    static std::string Caption(int32_t bestSeconds);

private:
    CourseBestTimeDef def_;
};

}  // namespace kite::game
