// The course selection "select": one button per course, grouped under its map's name.
#include "game/scenes/menu_scenes.h"

#include <map>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/course_buttons.h"
#include "game/menus/sel_dist.h"
#include "game/scenes/menu_parts.h"
#include "game/state/catalogue.h"

namespace kite::game {

using engine::GameObject;
using engine::TextAlign;

void BuildSelectScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    Title(kit, "Choose a course");
    MenuButton(kit);

    // The buttons grouped by map, in catalogue order, each group under its map's name.
    std::vector<std::string> maps;
    std::map<std::string, std::vector<const CourseButtonRow*>> byMap;
    for (const CourseButtonRow& row : CourseButtons()) {
        const std::string map(CourseOf(row).map);
        if (byMap.find(map) == byMap.end()) {
            maps.push_back(map);
        }
        byMap[map].push_back(&row);
    }

    constexpr int perRow = 4;
    constexpr float buttonWidth = 210.0f;
    constexpr float buttonHeight = 105.0f;
    constexpr float gap = 16.0f;
    constexpr float heading = 64.0f;
    constexpr float groupWidth = perRow * buttonWidth + (perRow - 1) * gap;
    constexpr float firstTop = -170.0f;
    // Landscape screens take the groups in two columns, portrait ones in one.
    const int columns = kit.Landscape() ? 2 : 1;
    const int groupsPerColumn = (static_cast<int>(maps.size()) + columns - 1) / columns;
    for (int column = 0; column < columns; ++column) {
        float y = firstTop;
        const float columnX =
            columns == 1 ? 0.0f : (static_cast<float>(column) - 0.5f) * (groupWidth + 2.0f * gap + 40.0f);
        for (int g = column * groupsPerColumn; g < (column + 1) * groupsPerColumn && g < static_cast<int>(maps.size());
             ++g) {
            const std::string& map = maps[static_cast<size_t>(g)];
            kit.Label(map + " heading", At(top, {0.5f, 1.0f}, {groupWidth, heading}, {columnX, y}), map, 42.0f, nullptr,
                      UiKit::Ink(), TextAlign::Left, true);
            y -= heading;
            const std::vector<const CourseButtonRow*>& rows = byMap[map];
            for (size_t i = 0; i < rows.size(); ++i) {
                const CourseButtonRow& row = *rows[i];
                const CourseRow& course = CourseOf(row);
                const size_t column = i % perRow;
                const size_t line = i / perRow;
                const float x =
                    columnX - groupWidth * 0.5f + static_cast<float>(column) * (buttonWidth + gap) + buttonWidth * 0.5f;
                const float rowY = y - static_cast<float>(line) * (buttonHeight + gap);
                GameObject& button = kit.Button(std::string(row.name),
                                                At(top, {0.5f, 1.0f}, {buttonWidth, buttonHeight}, {x, rowY}), "");
                // The lock and the fast-time mark sit in the middle of the button, so a distance's number keeps
                // to the left of it; the beginner course is never locked and has the whole button.
                if (course.rank == 0) {
                    kit.Label(std::string(row.name) + " caption", At(centre, centre, {buttonWidth * 0.92f, 60.0f}),
                              "Beginner", 34.0f, &button, UiKit::ButtonInk(), TextAlign::Center, true);
                } else {
                    kit.Label(std::string(row.name) + " caption", At(left, left, {60.0f, 70.0f}, {18.0f, 0.0f}),
                              std::string(course.distance.substr(course.distance.rfind(' ') + 1)), 48.0f, &button,
                              UiKit::ButtonInk(), TextAlign::Left, true);
                }
                button.AddComponent<SelDist>(SelDistDef{button.GetComponent<engine::Image>()});
            }
            const int lines = (static_cast<int>(rows.size()) + perRow - 1) / perRow;
            y -= static_cast<float>(lines) * (buttonHeight + gap) + gap;
        }
    }
    TurnFreely(kit);
}

}  // namespace kite::game
