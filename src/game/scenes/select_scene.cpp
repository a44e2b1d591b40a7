// The course selection "select": one button per course, grouped under its map's name.
#include "game/scenes/menu_scenes.h"

#include <algorithm>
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

    // The layout at its drawn size; it grows or shrinks as a whole to take the screen below the title.
    constexpr int perRow = 3;
    constexpr float buttonWidth = 290.0f;
    constexpr float buttonHeight = 105.0f;
    constexpr float gap = 16.0f;
    constexpr float heading = 64.0f;
    constexpr float padding = 16.0f;
    constexpr float groupGap = 30.0f;
    constexpr float groupWidth = perRow * buttonWidth + (perRow - 1) * gap;
    constexpr float firstTop = -170.0f;
    constexpr float bottomMargin = 40.0f;
    constexpr float sideMargin = 30.0f;
    constexpr float columnGap = 40.0f;
    // Landscape screens take the groups in two columns, portrait ones in one.
    const int columns = kit.Landscape() ? 2 : 1;
    const int groupsPerColumn = (static_cast<int>(maps.size()) + columns - 1) / columns;
    const auto linesOf = [&byMap](const std::string& map) {
        return (static_cast<int>(byMap[map].size()) + perRow - 1) / perRow;
    };
    const auto groupHeight = [&](const std::string& map) {
        return heading + static_cast<float>(linesOf(map)) * (buttonHeight + gap) + padding;
    };
    float tallest = 0.0f;
    for (int column = 0; column < columns; ++column) {
        float height = 0.0f;
        for (int g = column * groupsPerColumn; g < (column + 1) * groupsPerColumn && g < static_cast<int>(maps.size());
             ++g) {
            height += groupHeight(maps[static_cast<size_t>(g)]) + groupGap;
        }
        tallest = std::max(tallest, height - groupGap);
    }
    const base::Vector2 screen = kit.ReferenceScreen();
    const float columnWidth = groupWidth + 2.0f * padding;
    const float room = screen.x - 2.0f * sideMargin - static_cast<float>(columns - 1) * columnGap;
    const float k = std::min(
        {room / (static_cast<float>(columns) * columnWidth), (screen.y + firstTop - bottomMargin) / tallest, 1.6f});
    // The groups stand in the middle of the room under the title.
    const float blockTop = firstTop - ((screen.y + firstTop - bottomMargin) - tallest * k) * 0.5f;
    const float bw = buttonWidth * k;
    const float bh = buttonHeight * k;
    for (int column = 0; column < columns; ++column) {
        float y = blockTop;
        const float columnX = columns == 1 ? 0.0f : (static_cast<float>(column) - 0.5f) * (columnWidth * k + columnGap);
        for (int g = column * groupsPerColumn; g < (column + 1) * groupsPerColumn && g < static_cast<int>(maps.size());
             ++g) {
            const std::string& map = maps[static_cast<size_t>(g)];
            // A panel under each map's group, so that its buttons read as one map's courses.
            kit.Picture(map + " panel", At(top, {0.5f, 1.0f}, {columnWidth * k, groupHeight(map) * k}, {columnX, y}),
                        nullptr, UiKit::PanelColor());
            kit.Label(map + " heading", At(top, {0.5f, 1.0f}, {groupWidth * k, heading * k}, {columnX, y}), map,
                      42.0f * k, nullptr, UiKit::Ink(), TextAlign::Left, true);
            y -= heading * k;
            const std::vector<const CourseButtonRow*>& rows = byMap[map];
            for (size_t i = 0; i < rows.size(); ++i) {
                const CourseButtonRow& row = *rows[i];
                const CourseRow& course = CourseOf(row);
                const size_t place = i % perRow;
                const size_t line = i / perRow;
                const float x =
                    columnX - groupWidth * k * 0.5f + static_cast<float>(place) * (bw + gap * k) + bw * 0.5f;
                const float rowY = y - static_cast<float>(line) * (bh + gap * k);
                GameObject& button = kit.Button(std::string(row.name), At(top, {0.5f, 1.0f}, {bw, bh}, {x, rowY}), "");
                // The lock and the fast-time mark sit at the button's right end, so the caption and the best time
                // keep to the left of them.
                const std::string name(row.name);
                const bool beginner = course.rank == 0;
                const std::string caption =
                    beginner ? "Beginner" : std::string(course.distance.substr(course.distance.rfind(' ') + 1));
                // The caption and the best time take the button but for the square at its right end.
                const float captionWidth = bw - bh - 16.0f * k;
                kit.Label(name + " caption", At(left, left, {captionWidth, 56.0f * k}, {16.0f * k, 18.0f * k}), caption,
                          (beginner ? 30.0f : 46.0f) * k, &button, UiKit::ButtonInk(), TextAlign::Left, true);
                engine::Text& best =
                    kit.Label(name + " best", At(left, left, {captionWidth, 34.0f * k}, {16.0f * k, -28.0f * k}), "",
                              24.0f * k, &button, UiKit::ButtonInk(), TextAlign::Left, true);
                button.AddComponent<CourseBestTime>(CourseBestTimeDef{&best, row.courseNumber});
                button.AddComponent<SelDist>(SelDistDef{button.GetComponent<engine::Image>()});
            }
            y -= static_cast<float>(linesOf(map)) * (bh + gap * k) + (padding + groupGap) * k;
        }
    }
    TurnFreely(kit);
}

}  // namespace kite::game
