/*
 * Checks the conversion between link markup and text: ParseRichText splits markup into spans of
 * text and address, RichTextPlain gives the visible text, and RichTextLink writes the markup. One
 * table feeds the same markup to both readers, so their results are held to agree.
 */
#include "engine/services/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::engine {
namespace {

using Spans = std::vector<RichTextSpan>;

TEST(RichTextTest, LinksAndPlainText) {
    struct Case {
        std::string markup;
        Spans spans;
        std::string plain;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"Just text.\n", {{"Just text.\n", ""}}, "Just text.\n"},
        {"Read our " + RichTextLink("https://a.example/p", "policy") + ".",
         {{"Read our ", ""}, {"policy", "https://a.example/p"}, {".", ""}},
         "Read our policy."},
        {RichTextLink("https://a.example", "A") + " and " + RichTextLink("https://b.example", "B"),
         {{"A", "https://a.example"}, {" and ", ""}, {"B", "https://b.example"}},
         "A and B"},
        // Markup that is not closed, or has no address, stays as it is.
        {"a <link=https://x.example>b", {{"a <link=https://x.example>b", ""}}, "a <link=https://x.example>b"},
        {"a <link=https://x.example b", {{"a <link=https://x.example b", ""}}, "a <link=https://x.example b"},
        {"a <link=>b</link> c", {{"a <link=>b</link> c", ""}}, "a <link=>b</link> c"},
        {"x < y", {{"x < y", ""}}, "x < y"},
        // A link with no text shows nothing.
        {"a" + RichTextLink("https://x.example", "") + "b", {{"ab", ""}}, "ab"},
    };
    for (const Case& c : cases) {
        // In each case the plain text equals the span texts joined in order. Text on both sides of
        // a dropped empty link forms one span, "ab", not two.
        EXPECT_EQ(ParseRichText(c.markup), c.spans) << c.markup;
        EXPECT_EQ(RichTextPlain(c.markup), c.plain) << c.markup;
    }
}

TEST(RichTextTest, LinkMarkup) {
    // The table builds its working links with RichTextLink itself, so the exact spelling of the
    // tag is pinned here.
    EXPECT_EQ(RichTextLink("https://k.example/privacy", "privacy policy"),
              "<link=https://k.example/privacy>privacy policy</link>");
}

}  // namespace
}  // namespace kite::engine
