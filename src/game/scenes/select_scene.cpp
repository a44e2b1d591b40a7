// The course selection "select": one button per course, grouped under its map's name.
#include "game/scenes/menu_scenes.h"

#include <map>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/course_best_time.h"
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

    constexpr int perRow = 3;
    constexpr float buttonWidth = 290.0f;
    constexpr float buttonHeight = 105.0f;
    constexpr float gap = 16.0f;
    // The caption and the best time take the button but for the square at its right end.
    constexpr float captionWidth = buttonWidth - buttonHeight - 16.0f;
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
                // The lock and the fast-time mark sit at the button's right end, so the caption and the best time
                // keep to the left of them.
                const std::string name(row.name);
                const bool beginner = course.rank == 0;
                const std::string caption =
                    beginner ? "Beginner" : std::string(course.distance.substr(course.distance.rfind(' ') + 1));
                kit.Label(name + " caption", At(left, left, {captionWidth, 56.0f}, {16.0f, 18.0f}), caption,
                          beginner ? 30.0f : 46.0f, &button, UiKit::ButtonInk(), TextAlign::Left, true);
                engine::Text& best = kit.Label(name + " best", At(left, left, {captionWidth, 34.0f}, {16.0f, -28.0f}),
                                               "", 24.0f, &button, UiKit::ButtonInk(), TextAlign::Left, true);
                button.AddComponent<CourseBestTime>(CourseBestTimeDef{&best, row.courseNumber});
                button.AddComponent<SelDist>(SelDistDef{button.GetComponent<engine::Image>()});
            }
            const int lines = (static_cast<int>(rows.size()) + perRow - 1) / perRow;
            y -= static_cast<float>(lines) * (buttonHeight + gap) + gap;
        }
    }
    TurnFreely(kit);
}

}  // namespace kite::game
