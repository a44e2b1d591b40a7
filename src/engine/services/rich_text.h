// Rich text of dialogs: plain text in which a link is written <link=ADDRESS>shown text</link>; "\n" breaks a line.
// Markup that is not closed properly stays plain text, so a stray "<" can never hide the rest of a paragraph.
// Inline, so that the game, which writes the markup, and the platform, which reads it, need nothing linked for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kite::engine {

struct RichTextSpan {
    std::string text;
    // The web address the span links to; empty for plain text.
    std::string address;

    bool IsLink() const { return !address.empty(); }
    bool operator==(const RichTextSpan&) const = default;
};

namespace rich_text {

inline constexpr std::string_view openStart = "<link=";
inline constexpr std::string_view openEnd = ">";
inline constexpr std::string_view close = "</link>";

// Appends plain text, joining it to plain text before it.
inline void AddPlain(std::vector<RichTextSpan>& spans, std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (!spans.empty() && !spans.back().IsLink()) {
        spans.back().text += text;
        return;
    }
    spans.push_back(RichTextSpan{std::string(text), {}});
}

}  // namespace rich_text

// The link markup for one address and its shown text.
inline std::string RichTextLink(std::string_view address, std::string_view text) {
    std::string markup;
    markup += rich_text::openStart;
    markup += address;
    markup += rich_text::openEnd;
    markup += text;
    markup += rich_text::close;
    return markup;
}

// The spans of the markup in order; neighbouring plain text is one span, and empty spans are left out.
inline std::vector<RichTextSpan> ParseRichText(std::string_view markup) {
    std::vector<RichTextSpan> spans;
    size_t at = 0;
    while (at < markup.size()) {
        const size_t open = markup.find(rich_text::openStart, at);
        if (open == std::string_view::npos) {
            break;
        }
        const size_t addressStart = open + rich_text::openStart.size();
        const size_t addressEnd = markup.find(rich_text::openEnd, addressStart);
        if (addressEnd == std::string_view::npos) {
            break;
        }
        const size_t textStart = addressEnd + rich_text::openEnd.size();
        const size_t textEnd = markup.find(rich_text::close, textStart);
        const std::string_view address = markup.substr(addressStart, addressEnd - addressStart);
        if (textEnd == std::string_view::npos || address.empty()) {
            break;
        }
        rich_text::AddPlain(spans, markup.substr(at, open - at));
        const std::string_view text = markup.substr(textStart, textEnd - textStart);
        if (!text.empty()) {
            spans.push_back(RichTextSpan{std::string(text), std::string(address)});
        }
        at = textEnd + rich_text::close.size();
    }
    rich_text::AddPlain(spans, markup.substr(at));
    return spans;
}

// The text as a reader sees it, with the links' shown text in place of their markup.
inline std::string RichTextPlain(std::string_view markup) {
    std::string plain;
    for (const RichTextSpan& span : ParseRichText(markup)) {
        plain += span.text;
    }
    return plain;
}

}  // namespace kite::engine
