// The sky selector's ten thumbnails: each is a picture of its own sky (told apart from the other nine by its
// colours), none is one flat colour, no two are alike, and the darker skies give the darker pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/pictures/game_pictures.h"
#include "base/log.h"
#include "engine/resources/painted_resources.h"
#include "game/state/skies.h"
#include "game/world/game_content.h"

namespace kite::app {
namespace {

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    float Brightness() const { return (r + g + b) / 3.0f; }
};

float Distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The mean colour, 0 to 1 a channel, of rows [rowBegin, rowEnd).
Rgb MeanOf(const engine::Picture& picture, int rowBegin, int rowEnd) {
    Rgb sum;
    int count = 0;
    for (int y = rowBegin; y < rowEnd; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p =
                &picture
                     .rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
            sum.r += static_cast<float>(p[0]) / 255.0f;
            sum.g += static_cast<float>(p[1]) / 255.0f;
            sum.b += static_cast<float>(p[2]) / 255.0f;
            ++count;
        }
    }
    return {sum.r / static_cast<float>(count), sum.g / static_cast<float>(count), sum.b / static_cast<float>(count)};
}

Rgb RgbOf(base::Color color) {
    return {color.r, color.g, color.b};
}

// The median colour of one row, channel by channel: the sun's glow covers too little of a row to move it.
Rgb RowMedian(const engine::Picture& picture, int y) {
    std::array<std::vector<float>, 3> channels;
    for (int x = 0; x < picture.width; ++x) {
        const uint8_t* p =
            &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
        for (size_t c = 0; c < channels.size(); ++c) {
            channels[c].push_back(static_cast<float>(p[c]) / 255.0f);
        }
    }
    for (std::vector<float>& channel : channels) {
        std::nth_element(channel.begin(), channel.begin() + static_cast<long>(channel.size() / 2), channel.end());
    }
    const size_t middle = channels[0].size() / 2;
    return {channels[0][middle], channels[1][middle], channels[2][middle]};
}

class SkyThumbnailTest : public testing::Test {
protected:
    SkyThumbnailTest() {
        AddGamePictures(resources, gameContent);
        for (int sky = 0; sky < game::skyCount; ++sky) {
            thumbnails[static_cast<size_t>(sky)] = resources.LoadImage("sky/thumb" + std::to_string(sky));
        }
    }

    // The upper half of a thumbnail is sky whatever the sun does.
    Rgb SkyPart(int sky) const {
        const engine::Picture& picture = *thumbnails[static_cast<size_t>(sky)];
        return MeanOf(picture, 0, picture.height / 2);
    }

    game::GameContent gameContent;
    base::Log log;
    engine::PaintedResources resources{log};
    std::array<engine::PictureRef, game::skyCount> thumbnails;
};

TEST_F(SkyThumbnailTest, EachIsAPictureWithSkyAndGroundAndNoTwoAreAlike) {
    for (int sky = 0; sky < game::skyCount; ++sky) {
        const engine::PictureRef& picture = thumbnails[static_cast<size_t>(sky)];
        ASSERT_NE(picture, nullptr) << "sky/thumb" << sky;
        ASSERT_GT(picture->width, 0);
        ASSERT_GT(picture->height, 0);
        std::set<uint32_t> colours;
        for (size_t at = 0; at + 3 < picture->rgba.size(); at += 4) {
            colours.insert(static_cast<uint32_t>(picture->rgba[at]) << 16 |
                           static_cast<uint32_t>(picture->rgba[at + 1]) << 8 | picture->rgba[at + 2]);
        }
        EXPECT_GT(colours.size(), 20u) << "sky/thumb" << sky << " is nearly one colour";
        // The bottom rows are forest floor, the top rows sky: never the same colour.
        const Rgb ground = MeanOf(*picture, picture->height - 4, picture->height);
        EXPECT_GT(Distance(ground, SkyPart(sky)), 0.05f) << "sky/thumb" << sky << ": ground and sky look alike";
        for (int other = 0; other < sky; ++other) {
            EXPECT_NE(picture->rgba, thumbnails[static_cast<size_t>(other)]->rgba)
                << "sky/thumb" << sky << " and sky/thumb" << other;
        }
    }
}

TEST_F(SkyThumbnailTest, EachShowsItsOwnSkyAndNoOther) {
    for (int sky = 0; sky < game::skyCount; ++sky) {
        const game::NamedSky& own = game::namedSkies[static_cast<size_t>(sky)];
        const engine::Picture& picture = *thumbnails[static_cast<size_t>(sky)];
        // Overhead, the picture's top row is the sky's zenith, nearer to it than to any other sky's.
        const Rgb top = RowMedian(picture, 0);
        int nearest = -1;
        float nearestDistance = 1e9f;
        for (int look = 0; look < game::skyCount; ++look) {
            const float distance = Distance(top, RgbOf(game::namedSkies[static_cast<size_t>(look)].look.zenith));
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = look;
            }
        }
        EXPECT_EQ(nearest, sky) << "sky/thumb" << sky << " (top " << top.r << ", " << top.g << ", " << top.b
                                << ") looks most like \"" << game::namedSkies[static_cast<size_t>(nearest)].name
                                << "\", not \"" << own.name << "\"";
        // Lower down it turns towards the sky's horizon.
        const Rgb lower = RowMedian(picture, picture.height / 2);
        EXPECT_LT(Distance(lower, RgbOf(own.look.horizon)), Distance(top, RgbOf(own.look.horizon)) - 0.05f)
            << "sky/thumb" << sky << " does not turn towards its horizon";
    }
}

TEST_F(SkyThumbnailTest, DarkerSkiesGiveDarkerPicturesAndAClearDayIsBlue) {
    const auto index = [](std::string_view name) {
        for (int sky = 0; sky < game::skyCount; ++sky) {
            if (game::namedSkies[static_cast<size_t>(sky)].name == name) {
                return sky;
            }
        }
        ADD_FAILURE() << "no sky named " << name;
        return 0;
    };
    const Rgb clear = SkyPart(index("Clear day"));
    EXPECT_GT(clear.b, clear.r + 0.2f) << "clear day: " << clear.r << ", " << clear.g << ", " << clear.b;
    for (const char* darker : {"Dusk", "Storm", "Evening"}) {
        EXPECT_LT(SkyPart(index(darker)).Brightness(), clear.Brightness())
            << darker << ": " << SkyPart(index(darker)).Brightness() << " against " << clear.Brightness();
    }
    EXPECT_LT(SkyPart(index("Dusk")).Brightness(), SkyPart(index("Morning")).Brightness());
}

}  // namespace
}  // namespace kite::app
