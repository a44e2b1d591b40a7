/*
 * Checks, from a table of plain arguments, the order in which DataDirectory picks its folder: an
 * override is returned as it stands, an absolute XDG path gets /kite appended, and home gets
 * /.local/share/kite.
 */
#include "platform/common/data_directory.h"

#include <gtest/gtest.h>

namespace kite::platform {
namespace {

TEST(DataDirectoryTest, OverrideThenXdgThenHome) {
    using std::nullopt;
    struct Case {
        std::optional<std::string_view> override;
        std::optional<std::string_view> xdg;
        std::optional<std::string_view> home;
        std::optional<std::filesystem::path> expected;
    };
    // An empty string counts as unset in each column: "" with "/x" gives "/x/kite", and an empty
    // home leaves no result.
    const Case cases[] = {
        {"/tmp/d", "/x", "/h", "/tmp/d"},
        {"", "/x", "/h", "/x/kite"},
        {nullopt, "/x", "/h", "/x/kite"},
        // A relative XDG_DATA_HOME is to be ignored.
        {nullopt, "relative", "/h", "/h/.local/share/kite"},
        {nullopt, "", "/h", "/h/.local/share/kite"},
        {nullopt, nullopt, "/h", "/h/.local/share/kite"},
        {nullopt, nullopt, nullopt, nullopt},
        {nullopt, nullopt, "", nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDirectory(c.override, c.xdg, c.home), c.expected)
            << c.override.value_or("-") << " " << c.xdg.value_or("-") << " " << c.home.value_or("-");
    }
}

}  // namespace
}  // namespace kite::platform
