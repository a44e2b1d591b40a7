/*
 * Applies one orientation setting to the platform when its scene object is created, then removes
 * that object. The rotating choices switch to automatic rotation and then say which directions it
 * may take; the fixed ones set a single orientation.
 */
#include "game/menus/orientation_setter.h"

#include <string>

#include "base/log.h"
#include "engine/core/engine.h"
#include "engine/core/platform_services.h"
#include "engine/scene/scene.h"

namespace kite::game {

namespace {

using engine::ScreenOrientation;

// Allows or forbids autorotation to the two portrait and the two landscape orientations.
void AllowAutorotation(engine::PlatformServices& platform, bool portrait, bool landscape) {
    platform.SetAutorotate(ScreenOrientation::PortraitUpsideDown, portrait);
    platform.SetAutorotate(ScreenOrientation::Portrait, portrait);
    platform.SetAutorotate(ScreenOrientation::LandscapeRight, landscape);
    platform.SetAutorotate(ScreenOrientation::LandscapeLeft, landscape);
}

}  // namespace

void OrientationSetter::OnCreate() {
    engine::PlatformServices& platform = GetEngine().Platform();
    // Inside the class the plain name ScreenOrientation means the member, which hides the engine's
    // enum; that is why the cases below spell out engine::ScreenOrientation.
    switch (ScreenOrientation) {
        case Orientation::Any:
            platform.SetOrientation(engine::ScreenOrientation::AutoRotation);
            AllowAutorotation(platform, true, true);
            break;
        case Orientation::Portrait:
            // Portrait first, so that the automatic rotation starts from it.
            platform.SetOrientation(engine::ScreenOrientation::Portrait);
            platform.SetOrientation(engine::ScreenOrientation::AutoRotation);
            AllowAutorotation(platform, true, false);
            break;
        // The fixed cases leave the autorotation permissions as they were.
        case Orientation::PortraitFixed:
            platform.SetOrientation(engine::ScreenOrientation::Portrait);
            break;
        case Orientation::Landscape:
            // As with portrait, the fixed orientation comes first so that rotation starts from
            // landscape.
            platform.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
            platform.SetOrientation(engine::ScreenOrientation::AutoRotation);
            AllowAutorotation(platform, false, true);
            break;
        case Orientation::LandscapeFixed:
            platform.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
            break;
        default:
            Log().Write("Orientation " + std::to_string(static_cast<int32_t>(ScreenOrientation)) +
                        " is none of the five; the screen's orientation is left as it is");
            break;
    }
    // Reached from every case, the default included. It destroys the script's own object, so it
    // must stay the last step, and the object should carry nothing that the scene still needs.
    CurrentScene().Destroy(GetGameObject());
}

}  // namespace kite::game
