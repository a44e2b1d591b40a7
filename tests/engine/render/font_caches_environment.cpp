// Releases Pango's fonts after the last test, so the leak checker judges only what the tests leave behind.
#include <gtest/gtest.h>

#include "content/art/text_painter.h"

namespace {

class FontCachesEnvironment final : public testing::Environment {
public:
    void TearDown() override { kite::content::ReleaseTextCaches(); }
};

const testing::Environment* const fontCaches = testing::AddGlobalTestEnvironment(new FontCachesEnvironment);

}  // namespace
