#include "game/world/course_models.h"

#include "content/models/course_model.h"
#include "engine/render/shown_model.h"

namespace kite::game {

namespace {

// A runner makes out a flag through the trees from about this far, and not much further.
constexpr float flagSightDistance = 120.0f;
// The start and finish banners are larger and stand in the open.
constexpr float bannerSightDistance = 200.0f;

}  // namespace

void AddControlFlagModel(engine::GameObject& object) {
    auto& shown = object.AddComponent<engine::ShownModel>("control flag", content::CourseModel::ControlFlag());
    shown.maxDistance = flagSightDistance;
}

void AddStartModel(engine::GameObject& object) {
    auto& shown = object.AddComponent<engine::ShownModel>("start", content::CourseModel::Start());
    shown.maxDistance = bannerSightDistance;
}

void AddFinishModel(engine::GameObject& object) {
    auto& shown = object.AddComponent<engine::ShownModel>("finish", content::CourseModel::Finish());
    shown.maxDistance = bannerSightDistance;
}

}  // namespace kite::game
