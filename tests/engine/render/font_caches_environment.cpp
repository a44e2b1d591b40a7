// Releases fontconfig's caches after the last test, so the leak checker judges only what the tests leave behind.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

namespace {

class FontCachesEnvironment final : public testing::Environment {
public:
    void TearDown() override { FcFini(); }
};

const testing::Environment* const fontCaches = testing::AddGlobalTestEnvironment(new FontCachesEnvironment);

}  // namespace
