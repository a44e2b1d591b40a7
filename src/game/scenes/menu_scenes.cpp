/*
 * Builds the object trees of the five menu screens by code: each builder wraps the scene in a
 * UiKit, lays the backdrop first, then adds labels, pictures and buttons and attaches the scripts
 * that react to them. Nothing is kept here between calls; once a builder returns, the attached
 * scripts carry the screen. Many buttons share one script type without parameters, so object names
 * are part of the contract with those scripts and must not be changed freely. Where scripts act on
 * other elements, as the settings marks, slider labels and help pages do, those elements are
 * created first and handed over by pointer.
 */
#include "game/scenes/menu_scenes.h"

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "game/ads/but_privat.h"
#include "game/ads/game_load.h"
#include "game/ads/my_consent.h"
#include "game/menus/buttons.h"
#include "game/menus/course_buttons.h"
#include "game/menus/help_menu.h"
#include "game/menus/menu_load.h"
#include "game/menus/orientation_setter.h"
#include "game/menus/sel_dist.h"
#include "game/menus/select_map_rotation.h"
#include "game/menus/settings.h"
#include "game/menus/steering_slider.h"
#include "game/menus/video.h"
#include "game/scenes/game_content.h"
#include "game/scenes/help_tab.h"
#include "game/scenes/ui_kit.h"
#include "game/state/catalogue.h"
#include "game/state/picture_paths.h"
#include "game/symbols/symbol_view.h"

namespace kite::game {

namespace {

using engine::GameObject;
using engine::TextAlign;
namespace paths = game::picture_paths;

// Anchors and pivots as fractions of a rectangle, 0..1 from left to right and from bottom to top,
// so y = 1 is the upper edge.
const base::Vector2 top{0.5f, 1.0f};
const base::Vector2 topLeft{0.0f, 1.0f};
const base::Vector2 bottomLeft{0.0f, 0.0f};
const base::Vector2 bottomRight{1.0f, 0.0f};
const base::Vector2 centre{0.5f, 0.5f};
const base::Vector2 left{0.0f, 0.5f};

// The offset runs from the anchor point in the parent to the pivot of the element, with y growing
// upwards: elements hung from the top take negative y offsets, those standing on the bottom
// positive ones. Left out, it puts the pivot exactly on the anchor.
Place At(base::Vector2 anchor, base::Vector2 pivot, base::Vector2 size, base::Vector2 offset = {}) {
    return Place{anchor, pivot, size, offset};
}

// A null picture leaves the image a plain area of the backdrop colour. Every builder calls this
// before it adds anything else.
void Backdrop(UiKit& kit) {
    GameObject& background = kit.Fill("Background");
    background.AddComponent<engine::Image>(nullptr, UiKit::Backdrop());
}

// Suits the inner screens; the start scene and the main menu place larger titles of their own
// instead. It takes the strip from 36 to 136 units below the top edge, which the content below
// must leave free.
void Title(UiKit& kit, const std::string& text) {
    kit.Label("Title", At(top, top, {580.0f, 100.0f}, {0.0f, -36.0f}), text, 56.0f, nullptr, UiKit::Accent(),
              TextAlign::Center, true);
}

// The button back to the main menu of the screens that have no script of their own for it.
void MenuButton(UiKit& kit) {
    // Anchor and pivot are both the top left corner, so the offset is the margin: the button
    // covers 30 to 250 units from the left edge and 30 to 126 from the top.
    kit.Button("menu", At(topLeft, topLeft, {220.0f, 96.0f}, {30.0f, -30.0f}), "Menu").AddComponent<HelpMenu>();
}

// The offset is mirrored against the menu button's: from the bottom right corner the margin of 30
// goes left and up.
void PrivacyButton(UiKit& kit) {
    kit.Button("BtnPrivacy", At(bottomRight, bottomRight, {280.0f, 96.0f}, {-30.0f, 30.0f}), "Privacy", nullptr, 38.0f)
        .AddComponent<ButPrivat>();
}

// The setter lives on an object of its own with nothing to see. The start scene is the one builder
// here that does not call this.
void TurnFreely(UiKit& kit) {
    // Every menu is laid out for either way round, so the phone may turn freely.
    kit.GetScene().CreateObject("Orientation").AddComponent<OrientationSetter>(OrientationSetterDef{Orientation::Any});
}

}  // namespace

// Shows just a name and a subtitle; the work is done by the two objects without any picture, which
// exist to carry the start-up and consent scripts.
void BuildStartScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    kit.Label("Title", At(centre, centre, {900.0f, 150.0f}, {0.0f, 80.0f}), "Kite", 120.0f, nullptr, UiKit::Accent(),
              TextAlign::Center, true);
    kit.Label("Subtitle", At(centre, centre, {900.0f, 70.0f}, {0.0f, -40.0f}), "Orienteering training", 48.0f);
    scene.CreateObject("GameLoad").AddComponent<Game_load>();
    scene.CreateObject("Consent").AddComponent<MyConsent>();
}

// The column in the middle is laid out by hand around the screen's centre. The three lower buttons
// are 110 high and 130 apart, which leaves 20 between them; a change to one height or offset has
// to be carried through the others.
void BuildMainMenuScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    kit.Label("Title", At(top, top, {900.0f, 130.0f}, {0.0f, -50.0f}), "Kite", 110.0f, nullptr, UiKit::Accent(),
              TextAlign::Center, true);
    kit.Label("Subtitle", At(top, top, {900.0f, 60.0f}, {0.0f, -180.0f}), "Orienteering training", 44.0f);

    // This button and the three below it get the same script with no parameters, so only their
    // object names tell the script which one was pressed.
    kit.Button("Play", At(centre, centre, {620.0f, 140.0f}, {0.0f, 150.0f}), "Play", nullptr, 64.0f)
        .AddComponent<Buttons>();
    // The caption given here stands until Menu_load, which receives the label by pointer, writes
    // another.
    engine::Text& course =
        kit.Label("CourseLabel", At(centre, centre, {960.0f, 70.0f}, {0.0f, 45.0f}), "Study map: Distance 1", 42.0f);
    scene.CreateObject("MenuLoad").AddComponent<Menu_load>(Menu_loadDef{&course});
    kit.Button("BtnLevel", At(centre, centre, {620.0f, 110.0f}, {0.0f, -70.0f}), "Choose course")
        .AddComponent<Buttons>();
    kit.Button("BtnSettings", At(centre, centre, {620.0f, 110.0f}, {0.0f, -200.0f}), "Settings")
        .AddComponent<Buttons>();
    kit.Button("BtnHowTo", At(centre, centre, {620.0f, 110.0f}, {0.0f, -330.0f}), "How to play")
        .AddComponent<Buttons>();

    // The sound button shows its first child while the music is on and its second while it is off.
    // The sound pictures are round buttons of their own: the button itself is only the area that takes presses.
    GameObject& sound = kit.Picture("BtnSound", At(bottomLeft, bottomLeft, {130.0f, 130.0f}, {30.0f, 30.0f}), nullptr,
                                    base::Color{1.0f, 1.0f, 1.0f, 0.0f}, nullptr, true);
    // The order of these two calls matters: it makes SoundOn the first child and SoundOff the
    // second. Swapped, the button would show the wrong picture for each state.
    kit.Picture("SoundOn", At(centre, centre, {110.0f, 110.0f}), kit.LoadPicture(paths::soundOn), base::Color::White(),
                &sound);
    kit.Picture("SoundOff", At(centre, centre, {110.0f, 110.0f}), kit.LoadPicture(paths::soundOff),
                base::Color::White(), &sound);
    const SoundClips& sounds = GameContent::Of(scene.GetEngine()).Sounds();
    // The audio source sits on the same object as the script. This is the one Buttons instance
    // that gets a definition, with the menu's music clip in it; the others run on the defaults.
    sound.AddComponent<engine::AudioSource>(sounds.MusicSource());
    sound.AddComponent<Buttons>(ButtonsDef{true, sounds.menuMusic});

    PrivacyButton(kit);
    TurnFreely(kit);
}

// Works in two passes: the first sorts the course buttons into groups by map, the second walks the
// groups column by column with a running y that moves down past each heading and its lines of
// buttons.
void BuildSelectScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    Title(kit, "Choose a course");
    MenuButton(kit);

    // The buttons grouped by map, in catalogue order, each group under its map's name.
    std::vector<std::string> maps;
    // A std::map iterates in alphabetical order, so the vector beside it keeps the order in which
    // the maps first appear. The groups hold pointers to the rows, not copies, so the table behind
    // CourseButtons() has to outlive this function's use of them.
    std::map<std::string, std::vector<const CourseButtonRow*>> byMap;
    for (const CourseButtonRow& row : CourseButtons()) {
        const std::string map(CourseOf(row).map);
        // The test must come before the indexing below, which inserts the key: the other way round
        // no map would ever be recorded as new.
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
    // Four buttons and the three gaps between them: 4 * 210 + 3 * 16 = 888.
    constexpr float groupWidth = perRow * buttonWidth + (perRow - 1) * gap;
    constexpr float firstTop = -170.0f;
    // Landscape screens take the groups in two columns, portrait ones in one.
    const int columns = kit.Landscape() ? 2 : 1;
    // Division rounded up, so that an odd group goes to the first column: five maps in two columns
    // give (5 + 1) / 2 = 3, hence three groups on the left and two on the right. With no maps it
    // is 0 and the loops below do nothing.
    const int groupsPerColumn = (static_cast<int>(maps.size()) + columns - 1) / columns;
    for (int column = 0; column < columns; ++column) {
        float y = firstTop;
        // The centre of the column, measured from the middle of the screen. Two columns lie at
        // -480 and +480, since 888 + 32 + 40 = 960, which leaves 72 between them.
        const float columnX =
            columns == 1 ? 0.0f : (static_cast<float>(column) - 0.5f) * (groupWidth + 2.0f * gap + 40.0f);
        // The second bound stops the last column when it has fewer groups than the first.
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
                // Centre of the button, as its pivot is in the middle of its top edge. In a single
                // column the first button lies at -444 + 105 = -339 and the fourth at +339; the
                // fifth returns to -339 one line lower, 121 units down.
                const float x = columnX - groupWidth * 0.5f + static_cast<float>(i % perRow) * (buttonWidth + gap) +
                                buttonWidth * 0.5f;
                const float rowY = y - static_cast<float>(i / perRow) * (buttonHeight + gap);
                GameObject& button = kit.Button(std::string(row.name),
                                                At(top, {0.5f, 1.0f}, {buttonWidth, buttonHeight}, {x, rowY}), "");
                // The lock and the fast-time mark sit in the middle of the button, so a distance's number keeps
                // to the left of it; the beginner course is never locked and has the whole button.
                if (course.rank == 0) {
                    kit.Label(std::string(row.name) + " caption", At(centre, centre, {buttonWidth * 0.92f, 60.0f}),
                              "Beginner", 34.0f, &button, UiKit::ButtonInk(), TextAlign::Center, true);
                } else {
                    // Takes what follows the last space, so "Distance 3" gives "3". A name without
                    // a space is shown whole, because npos + 1 wraps round to 0.
                    kit.Label(std::string(row.name) + " caption", At(left, left, {60.0f, 70.0f}, {18.0f, 0.0f}),
                              std::string(course.distance.substr(course.distance.rfind(' ') + 1)), 48.0f, &button,
                              UiKit::ButtonInk(), TextAlign::Left, true);
                }
                button.AddComponent<SelDist>(SelDistDef{button.GetComponent<engine::Image>()});
            }
            // Lines rounded up: five buttons need two. The group then takes 2 * 121 + 16 = 258
            // units, and as each line already includes one gap, the next heading starts 32 below
            // the last buttons.
            const int lines = (static_cast<int>(rows.size()) + perRow - 1) / perRow;
            y -= static_cast<float>(lines) * (buttonHeight + gap) + gap;
        }
    }
    TurnFreely(kit);
}

// Each row is placed by the shared counter rowIndex, which the local helpers read through rowY at
// the moment they are called. So a row's title and options must all be created before the counter
// moves on.
void BuildSettingsScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    Title(kit, "Settings");

    constexpr float rowPitch = 116.0f;
    constexpr float firstRow = -200.0f;
    constexpr float columnWidth = 1010.0f;
    constexpr float titleWidth = 260.0f;
    constexpr float optionWidth = 200.0f;
    constexpr float optionHeight = 90.0f;
    constexpr float markWidth = 40.0f;
    // From one option's left edge to the next: the button, its mark and a space, 254 in all.
    constexpr float optionPitch = optionWidth + markWidth + 14.0f;
    int rowIndex = 0;
    // The vertical middle of the current row, since the elements in it have their pivot at half
    // height. Row 0 lies at -200 and the last slider, row 6, at -200 - 6 * 116 = -896.
    const auto rowY = [&]() { return firstRow - static_cast<float>(rowIndex) * rowPitch; };
    const float rowLeft = -columnWidth * 0.5f;
    const auto rowTitle = [&](const std::string& name, const std::string& text) {
        kit.Label(name, At(top, {0.0f, 0.5f}, {titleWidth, optionHeight}, {rowLeft, rowY()}), text, 38.0f, nullptr,
                  UiKit::Ink(), TextAlign::Left, true);
    };
    // One option of a row: its button, and beside it the label that carries the selection mark.
    struct Option {
        GameObject* button = nullptr;
        engine::Text* mark = nullptr;
    };
    // Adds an option to the current row; index counts from the left, so index 2 starts at -505 +
    // 260 + 2 * 254 = 263. The mark is created empty and no script is attached yet, because the
    // scripts need the marks of options that come later.
    const auto option = [&](int index, const std::string& name, const std::string& markName,
                            const std::string& caption) {
        const float x = rowLeft + titleWidth + static_cast<float>(index) * optionPitch;
        GameObject& button =
            kit.Button(name, At(top, {0.0f, 0.5f}, {optionWidth, optionHeight}, {x, rowY()}), caption, nullptr, 32.0f);
        engine::Text& mark =
            kit.Label(markName, At(top, {0.0f, 0.5f}, {markWidth, optionHeight}, {x + optionWidth + 4.0f, rowY()}), "",
                      80.0f, nullptr, UiKit::Accent(), TextAlign::Left, true);
        return Option{&button, &mark};
    };

    // Collect the marks by group: the three levels for Settings, the seven marks of the other
    // choices for SelectMapRotation. Both have to be complete before the first script is attached
    // below.
    SettingsDef levels;
    SelectMapRotationDef options;
    rowTitle("LevelTitle", "Level");
    const Option beginner = option(0, "imgBeginner", "levelB", "Beginner");
    const Option amateur = option(1, "imgAmater", "levelA", "Amateur");
    const Option elite = option(2, "imgElite", "levelE", "Elite");
    levels.pB = beginner.mark;
    levels.pA = amateur.mark;
    levels.pE = elite.mark;
    ++rowIndex;
    rowTitle("RotateTitle", "Map turns");
    const Option rotateYes = option(0, "imgRYes", "rY", "Yes");
    const Option rotateNo = option(1, "imgRNo", "rN", "No");
    options.rY = rotateYes.mark;
    options.rN = rotateNo.mark;
    ++rowIndex;
    rowTitle("PositionTitle", "Position");
    const Option always = option(0, "imgPAll", "pA", "Always");
    const Option never = option(1, "imgPNever", "pN", "Never");
    const Option bigMap = option(2, "imgPBigMap", "pBM", "Big map");
    options.pA = always.mark;
    options.pN = never.mark;
    options.pBM = bigMap.mark;
    ++rowIndex;
    rowTitle("ControlTitle", "Steering");
    const Option tilt = option(0, "imgRotate", "cR1", "Tilt");
    const Option stick = option(1, "imgJoystick", "cJ", "Joystick");
    options.cR1 = tilt.mark;
    options.cJ = stick.mark;
    // Each level button gets the marks of all three levels, not just its own, since choosing one
    // level also means unmarking the others.
    for (const Option& level : {beginner, amateur, elite}) {
        level.button->AddComponent<Settings>(levels);
    }
    // One script type serves three independent rows, so a new choice needs both its mark in the
    // definition and its button in this list.
    for (const Option& choice : {rotateYes, rotateNo, always, never, bigMap, tilt, stick}) {
        choice.button->AddComponent<SelectMapRotation>(options);
    }

    // Moves to a new row before it builds anything, unlike the option rows, where the counter is
    // raised by hand between them. It returns the bar with its definition instead of attaching a
    // script, because each slider takes a different component type.
    const auto slider = [&](const std::string& name, const std::string& title) {
        ++rowIndex;
        rowTitle(name + "Title", title);
        GameObject& bar = kit.Element(name, At(top, {0.0f, 0.5f}, {480.0f, 72.0f}, {rowLeft + titleWidth, rowY()}));
        // A light track, so that the dark handle stands out on the dark screen.
        bar.AddComponent<engine::Image>(nullptr, base::Color{0.78f, 0.84f, 0.8f, 1.0f});
        auto& scrollbar = bar.AddComponent<engine::Scrollbar>(engine::ScrollbarDef{0.0f, 0.2f});
        engine::Text& text = kit.Label(
            name + "Label", At(top, {0.0f, 0.5f}, {200.0f, optionHeight}, {rowLeft + titleWidth + 500.0f, rowY()}), "",
            40.0f, nullptr, UiKit::Ink(), TextAlign::Left);
        return std::pair<GameObject*, SteeringSliderDef>{&bar, SteeringSliderDef{&scrollbar, &text}};
    };
    const auto maxSlider = slider("SliderMax", "Top speed");
    maxSlider.first->AddComponent<setMax>(maxSlider.second);
    const auto rotateSlider = slider("SliderRotate", "Turning");
    rotateSlider.first->AddComponent<setRotate>(rotateSlider.second);
    const auto stopSlider = slider("SliderStop", "Standstill");
    stopSlider.first->AddComponent<setStop>(stopSlider.second);

    // The way back carries both scripts of the screen, so that each stores what it must on leaving.
    GameObject& menu = kit.Button("Menu", At(topLeft, topLeft, {220.0f, 96.0f}, {30.0f, -30.0f}), "Menu");
    // The shared MenuButton would attach HelpMenu, so this screen builds its button itself and
    // gives both scripts the same definitions as the option buttons.
    menu.AddComponent<Settings>(levels);
    menu.AddComponent<SelectMapRotation>(options);
    PrivacyButton(kit);
    TurnFreely(kit);
}

namespace {

// All pages hang at the same place, 300 below the top edge and under the tabs, so just one may be
// visible at a time. They are created without being hidden; the choice is left to HelpTab.
GameObject& HelpPage(UiKit& kit, const std::string& name, base::Vector2 size) {
    GameObject& page = kit.Picture(name, At(top, top, size, {0.0f, -300.0f}), nullptr, UiKit::PanelColor());
    return page;
}

// Divides the given height evenly between the lines, whatever their length, so a long text has to
// fit its share. The size may be smaller than the page to keep room for something at the bottom.
void Paragraphs(UiKit& kit, GameObject& page, const std::string& name, base::Vector2 size,
                const std::vector<std::string>& lines) {
    float y = -30.0f;
    int n = 0;
    // Leaves 30 units free above and below: a height of 1060 with five lines gives each (1060 -
    // 60) / 5 = 200. The height has to be more than 60.
    const float lineHeight = (size.y - 60.0f) / static_cast<float>(lines.size());
    for (const std::string& line : lines) {
        kit.Label(name + " " + std::to_string(++n), At(top, top, {size.x - 60.0f, lineHeight}, {0.0f, y}), line, 36.0f,
                  &page, UiKit::Ink(), TextAlign::Left);
        y -= lineHeight;
    }
}

}  // namespace

void BuildHelpScene(engine::Scene& scene) {
    UiKit kit(scene);
    Backdrop(kit);
    Title(kit, "How to play");
    MenuButton(kit);

    const base::Vector2 screen = kit.ReferenceScreen();
    // Leaves 30 units at either side, but stops at 1500 so that lines stay readable on wide
    // screens. With the 300 above the page, taking 340 from the height leaves 40 below it.
    const base::Vector2 pageSize{std::min(screen.x - 60.0f, 1500.0f), screen.y - 340.0f};
    std::vector<GameObject*> pages;

    GameObject& playing = HelpPage(kit, "PagePlaying", pageSize);
    // The text gives up 140 units at the bottom, as the video button stands there from 30 to 130
    // above the page's lower edge.
    Paragraphs(kit, playing, "Playing", {pageSize.x, pageSize.y - 140.0f},
               {"Run the course: from the start triangle to each control circle in order, then to the finish.",
                "Press Start and wait for the countdown; the clock runs from the signal.",
                "A control is punched when you reach its flag. The panel shows the next control and its symbol.",
                "Open the map to find your way; the faster you finish, the better your time.",
                "Finishing a distance opens the next distance of the same map."});
    kit.Button("BtnVideo", At({0.5f, 0.0f}, {0.5f, 0.0f}, {460.0f, 100.0f}, {0.0f, 30.0f}), "Watch the video", &playing,
               40.0f)
        .AddComponent<Video>();
    // The order of these additions is the order of the tabs further down, which find their page by
    // index.
    pages.push_back(&playing);

    GameObject& controls = HelpPage(kit, "PageControls", pageSize);
    Paragraphs(kit, controls, "Controls", pageSize,
               {"Phone, tilt: hold the phone upright to stand; tilt its top away from you to run faster.",
                "Phone, tilt: turn by tilting the phone to the left or right.",
                "Phone, joystick: push the stick forward to run and sideways to turn.",
                "Keyboard: the arrow keys or W A S D run and turn; Escape goes back.",
                "Tap the left half of the screen to open or close the map, the right half for the run buttons."});
    pages.push_back(&controls);

    GameObject& reading = HelpPage(kit, "PageMap", pageSize);
    Paragraphs(kit, reading, "Map", pageSize,
               {"The map's top is north; with map turning on it turns with you.",
                "Brown lines are contours: close lines mean steep ground. Blue is water and marsh.",
                "White is open forest you run through fast; green is thicker forest that slows you.",
                "Yellow is open land; black lines are paths, walls and cliffs; black dots are boulders.",
                "The symbol beside the control number tells which feature its flag stands by."});
    pages.push_back(&reading);

    GameObject& symbols = HelpPage(kit, "PageSymbols", pageSize);
    // Twenty cards in two rows across a landscape screen, four rows of five on a portrait one.
    const int perRow = kit.Landscape() ? 10 : 5;
    // Rounded up, so a last row that is not full still gets its space.
    const int rows = (SymbolView::cardCount + perRow - 1) / perRow;
    const float gap = 16.0f;
    // The widest card the page's width allows, and below it the widest its height allows. The
    // second divides by 1.25 because a card is that much taller than wide, so both limits are
    // widths and can be compared.
    const float widthLimit = (pageSize.x - 60.0f - static_cast<float>(perRow - 1) * gap) / static_cast<float>(perRow);
    const float heightLimit =
        (pageSize.y - 190.0f - static_cast<float>(rows - 1) * gap) / (1.25f * static_cast<float>(rows));
    // The smaller limit keeps the grid inside both. On a landscape page of 1500 by 740 the width
    // allows (1440 - 144) / 10 = 129.6 and the height (550 - 16) / 2.5 = 213.6, so cards are 129.6
    // wide and 162 high.
    const float cardWidth = std::min(widthLimit, heightLimit);
    const float cardHeight = cardWidth * 1.25f;
    // Worked out from the final card size, so the grid stays centred even when the height was the
    // tighter limit and it does not fill the page.
    const float gridWidth = static_cast<float>(perRow) * cardWidth + static_cast<float>(perRow - 1) * gap;
    kit.Label("SymbolsHint", At(top, top, {pageSize.x - 60.0f, 60.0f}, {0.0f, -20.0f}),
              "Tap a symbol to see its feature in the terrain.", 36.0f, &symbols);
    // Counts from 1 because the number goes into the object names and the symbol pictures' paths;
    // column and row therefore use n - 1. With ten in a row, card 11 starts the second row.
    for (int n = 1; n <= SymbolView::cardCount; ++n) {
        const int column = (n - 1) % perRow;
        const int row = (n - 1) / perRow;
        const float x = -gridWidth * 0.5f + static_cast<float>(column) * (cardWidth + gap) + cardWidth * 0.5f;
        const float y = -90.0f - static_cast<float>(row) * (cardHeight + gap);
        GameObject& card =
            kit.Picture("View" + std::to_string(n), At(top, {0.5f, 1.0f}, {cardWidth, cardHeight}, {x, y}),
                        kit.LoadPicture(paths::card), base::Color::White(), &symbols, true);
        kit.Picture("View" + std::to_string(n) + " symbol", At(centre, centre, {cardWidth * 0.8f, cardWidth * 0.8f}),
                    kit.LoadPicture(std::string(paths::symbolPrefix) + std::to_string(n)), base::Color::White(), &card);
        // The script gets no number: n reaches the card only through its name and its symbol
        // picture, so the names must keep their form.
        card.AddComponent<SymbolView>();
    }
    // Uses the same script as the menu button at the top of this screen; the object name is what
    // differs.
    kit.Button("back", At({0.5f, 0.0f}, {0.5f, 0.0f}, {300.0f, 90.0f}, {0.0f, 24.0f}), "Back", &symbols, 40.0f)
        .AddComponent<HelpMenu>();
    pages.push_back(&symbols);

    // The tabs above the pages; the first page is shown when the screen opens.
    const std::vector<std::string> tabs = {"Playing", "Controls", "The map", "Symbols"};
    const float tabWidth = 230.0f;
    // Needs the finished list of pages, as every tab receives all of them with its own index. The
    // 1.5 centres exactly four tabs, at -369, -123, 123 and 369, and has to change with their
    // number.
    for (size_t i = 0; i < tabs.size(); ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * (tabWidth + 16.0f);
        kit.Button("Tab" + std::to_string(i + 1), At(top, top, {tabWidth, 90.0f}, {x, -170.0f}), tabs[i], nullptr,
                   36.0f)
            .AddComponent<HelpTab>(HelpTabDef{pages, static_cast<int>(i)});
    }
    // Without this call all four pages would lie on top of one another until the first tab is
    // pressed.
    HelpTab::ShowPage(pages, 0);
    TurnFreely(kit);
}

}  // namespace kite::game
