/*
 * Checks the services a desktop offers the game: opening web addresses, quitting and orientation
 * requests. Quitting and orientation changes are only recorded here, for the frame loop to pick up
 * afterwards.
 */
#include "platform/sdl/sdl_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"

namespace kite::platform {
namespace {

TEST(SdlServicesTest, OnlyWebAddressesGoToTheBrowser) {
    for (const std::string url : {"https://example.org/video", "http://example.org", "https://a.b/c?d=e&f=g#h"}) {
        EXPECT_TRUE(SdlServices::IsWebAddress(url)) << url;
    }
    for (const std::string& url :
         std::vector<std::string>{"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                                  "https://example.org/a b", "https://example.org/\n--option", "example.org",
                                  "-https://example.org", std::string("https://x\0y", 11)}) {
        EXPECT_FALSE(SdlServices::IsWebAddress(url)) << url;
    }
}

TEST(SdlServicesTest, AnAddressThatIsNotForTheWebIsLoggedAndLeftAlone) {
    base::Log log;
    // Has to exist before OpenUrl is called, or the line would be missed.
    base::LogCapture capture(log);
    SdlServices services(log);
    services.OpenUrl("file:///etc/passwd");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("left unopened"), std::string::npos);
}

TEST(SdlServicesTest, ADesktopIsNotAndroidAndQuittingIsRemembered) {
    base::Log log;
    SdlServices services(log);
    EXPECT_FALSE(services.IsAndroid());
    EXPECT_FALSE(services.QuitRequested());
    services.Quit();
    EXPECT_TRUE(services.QuitRequested());
}

TEST(SdlServicesTest, OrientationChangesAreReportedOnce) {
    base::Log log;
    SdlServices services(log);
    EXPECT_FALSE(services.TakeOrientationChange());
    services.SetOrientation(engine::ScreenOrientation::Portrait);
    // Asking also clears the mark, so the second call is false. The orientation itself is kept, as
    // the last check shows.
    EXPECT_TRUE(services.TakeOrientationChange());
    EXPECT_FALSE(services.TakeOrientationChange());
    EXPECT_EQ(services.Orientation().Wanted(WindowShape::Landscape), WindowShape::Portrait);
}

}  // namespace
}  // namespace kite::platform
