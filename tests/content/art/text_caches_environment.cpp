// Releases the font caches after the last test, so the leak checker judges only what the tests themselves leave.
#include <gtest/gtest.h>

#include "content/art/text_painter.h"

namespace kite::content {
namespace {

class TextCachesEnvironment final : public testing::Environment {
public:
    void TearDown() override { ReleaseTextCaches(); }
};

const testing::Environment* const textCaches = testing::AddGlobalTestEnvironment(new TextCachesEnvironment);

}  // namespace
}  // namespace kite::content
