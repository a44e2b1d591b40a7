/*
 * Turns the text of a course layout into a CourseLayout, or into the first error met, with its
 * line and entry. ParseCourseLayout takes the text line by line: Tokenize splits a line, its first
 * word picks the entry, and a LineReader takes places and options from the tokens after it, moving
 * the shared index k past what it has used. The course line must come before the other entries,
 * and controls must come in number order. Entries that are missing altogether are found only after
 * the last line, and a missing runner is no error.
 */
#include "app/capture_layout_file.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/printable.h"

namespace kite::app {

namespace {

// The quoted flag keeps names apart from syntax: a name such as "at" or "12" in quotes is never
// taken for a keyword or a number.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted names; false (with the reason) for a quote left open.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& reason) {
    size_t k = 0;
    while (k < line.size()) {
        const char c = line[k];
        // A comment runs to the end of the line. A # inside a quoted name never gets here, since
        // the quote branch jumps past the closing quote.
        if (c == '#') {
            break;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            ++k;
            continue;
        }
        if (c == '"') {
            // There is no escape character, so a name ends at the very next quote. Two quotes
            // together give an empty token that is still marked as quoted.
            const size_t close = line.find('"', k + 1);
            if (close == std::string_view::npos) {
                reason = "a name's closing quote is missing";
                return false;
            }
            tokens.push_back({std::string(line.substr(k + 1, close - k - 1)), true});
            k = close + 1;
            continue;
        }
        size_t end = k;
        // A quote or # also ends a word, with no space needed: feature"Pond" gives two tokens. The
        // first character is already known to belong to the word, so k moves on by at least one.
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '"' &&
               line[end] != '#') {
            ++end;
        }
        tokens.push_back({std::string(line.substr(k, end - k)), false});
        k = end;
    }
    return true;
}

// The whole token must be a number: 12m fails because parsing stops before last. from_chars also
// accepts inf and nan, which isfinite turns away.
bool ParseFloat(const Token& token, float& value) {
    if (token.quoted || token.text.empty()) {
        return false;
    }
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    // from_chars takes no leading '+'; a number written with one is still a number.
    if (*first == '+') {
        ++first;
    }
    const std::from_chars_result result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

// Stricter than ParseFloat: a leading + is refused, 1.5 fails at the dot, and a value too large
// for int comes back as an error.
bool ParseInt(const Token& token, int& value) {
    if (token.quoted || token.text.empty()) {
        return false;
    }
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    const std::from_chars_result result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last;
}

// An index past the end is simply no match, so callers can test for an optional word without
// checking the length first.
bool IsWord(const std::vector<Token>& tokens, size_t k, std::string_view word) {
    return k < tokens.size() && !tokens[k].quoted && tokens[k].text == word;
}

// Reads one line's entry, from tokens[k] on.
class LineReader {
public:
    // Keeps a reference to the tokens, so the vector must outlive the reader. The entry is the
    // label that its errors carry.
    LineReader(const std::vector<Token>& tokens, int line, std::string entry)
        : tokens_(tokens), line_(line), entry_(std::move(entry)) {}

    const std::optional<LayoutError>& Error() const { return error_; }
    bool Failed() const { return error_.has_value(); }
    void Fail(std::string reason) {
        // The first failure wins; a later one, often only a consequence of it, does not replace
        // it.
        if (!error_) {
            error_ = LayoutError{line_, entry_, std::move(reason)};
        }
    }

    // feature "NAME" | at X Z | at X Y Z
    LayoutPlace Place(size_t& k) {
        // k moves only when a place was read. After a failure the returned place is not usable, so
        // callers check Failed() before going on.
        LayoutPlace place;
        if (IsWord(tokens_, k, "feature")) {
            if (k + 1 >= tokens_.size() || !tokens_[k + 1].quoted || tokens_[k + 1].text.empty()) {
                Fail("expected the feature's name in double quotes after \"feature\"");
                return place;
            }
            place.kind = PlaceKind::Feature;
            place.feature = tokens_[k + 1].text;
            k += 2;
            return place;
        }
        if (IsWord(tokens_, k, "at")) {
            float values[3] = {};
            int count = 0;
            // Stops at the first token that is not a number, which is how two and three
            // coordinates are told apart. In "control 1 at 10 20 side 90" count ends at 2 and k
            // moves from 2 to 5, the word side.
            while (count < 3 && k + 1 + static_cast<size_t>(count) < tokens_.size() &&
                   ParseFloat(tokens_[k + 1 + static_cast<size_t>(count)], values[count])) {
                ++count;
            }
            if (count < 2) {
                Fail("expected \"at X Z\" or \"at X Y Z\" with numbers");
                return place;
            }
            if (count == 2) {
                place.kind = PlaceKind::Ground;
                // Two numbers are X and Z. The zero height is only a filler, and the Ground kind
                // tells it from a height that was given.
                place.position = {values[0], 0.0f, values[1]};
            } else {
                place.kind = PlaceKind::Exact;
                place.position = {values[0], values[1], values[2]};
            }
            k += 1 + static_cast<size_t>(count);
            return place;
        }
        Fail("expected a place: feature \"NAME\", at X Z or at X Y Z");
        return place;
    }

    // WORD VALUE, when the next token is that word.
    std::optional<float> Option(size_t& k, std::string_view word) {
        // An absent option is no error. Both cases return nullopt, and only Failed() tells a
        // missing word from a bad value.
        if (!IsWord(tokens_, k, word)) {
            return std::nullopt;
        }
        float value = 0.0f;
        if (k + 1 >= tokens_.size() || !ParseFloat(tokens_[k + 1], value)) {
            Fail("expected a number of degrees after \"" + std::string(word) + "\"");
            return std::nullopt;
        }
        k += 2;
        return value;
    }

    void End(size_t k) {
        // Leftover tokens are an error, so a misspelt option such as "heding 90" is reported
        // rather than ignored.
        if (k < tokens_.size()) {
            Fail("unexpected \"" + tokens_[k].text + "\" at the end of the line");
        }
    }

private:
    const std::vector<Token>& tokens_;
    int line_ = 0;
    std::string entry_;
    std::optional<LayoutError> error_;
};

LayoutParse Failure(int line, std::string entry, std::string reason) {
    LayoutParse parse;
    parse.error = LayoutError{line, std::move(entry), std::move(reason)};
    return parse;
}

// Reads the end of the line unless the reader has already failed; the failure of either as a parse.
std::optional<LayoutParse> Ended(LineReader& reader, size_t k) {
    if (!reader.Failed()) {
        reader.End(k);
    }
    if (!reader.Failed()) {
        // An empty result means that the line was read to its end and the caller may store the
        // entry.
        return std::nullopt;
    }
    LayoutParse parse;
    parse.error = reader.Error();
    return parse;
}

}  // namespace

std::string LayoutError::Text() const {
    // The entry and the reason may quote the file, whose bytes are shown escaped.
    std::string text;
    if (line > 0) {
        text += "line ";
        text += std::to_string(line);
    }
    if (!entry.empty()) {
        text += text.empty() ? "" : ", ";
        text += entry;
    }
    text += text.empty() ? "" : ": ";
    text += reason;
    return base::Printable(text);
}

std::string EntryName(std::string_view kind, int number) {
    std::string name(kind);
    // A number of 0 or less gives the bare kind.
    if (number > 0) {
        name += ' ';
        name += std::to_string(number);
    }
    return name;
}

LayoutParse ParseCourseLayout(std::string_view text) {
    // A byte-order mark, which some editors write at the start of a UTF-8 file, is no part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    CourseLayout layout;
    bool haveCourse = false;
    bool haveRunner = false;
    int lineNumber = 0;
    size_t begin = 0;
    // With <= an empty text still gets one pass, and a text ending in a line break gets a last
    // empty line, which is skipped below. The loop ends once begin is one past the size.
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        // Blank and comment lines count too, so the numbers in errors match those in an editor.
        ++lineNumber;

        std::vector<Token> tokens;
        std::string reason;
        if (!Tokenize(line, tokens, reason)) {
            return Failure(lineNumber, "", reason);
        }
        if (tokens.empty()) {
            continue;
        }
        if (tokens[0].quoted) {
            return Failure(lineNumber, "",
                           "a line must begin with its entry: course, start, runner, control or finish");
        }
        const std::string& kind = tokens[0].text;
        // Checked before the kind is known to be valid, so an unknown word ahead of the course
        // line gets this message as well.
        if (kind != "course" && !haveCourse) {
            return Failure(lineNumber, kind, "the course line must come first");
        }
        size_t k = 1;
        if (kind == "course") {
            if (haveCourse) {
                return Failure(lineNumber, kind, "a layout is for one course only");
            }
            if (tokens.size() != 3 || !tokens[1].quoted || !tokens[2].quoted) {
                return Failure(lineNumber, kind, "expected course \"MAP\" \"DISTANCE\"");
            }
            layout.map = tokens[1].text;
            layout.distance = tokens[2].text;
            haveCourse = true;
            continue;
        }
        if (kind == "start" || kind == "finish") {
            // Start and finish share one syntax; the reference picks which of the two is checked
            // for a repeat and filled.
            std::optional<LayoutEntry>& slot = kind == "start" ? layout.start : layout.finish;
            if (slot) {
                return Failure(lineNumber, kind, "given twice");
            }
            LineReader reader(tokens, lineNumber, kind);
            LayoutEntry entry;
            entry.line = lineNumber;
            entry.place = reader.Place(k);
            // After a failed place k still points at it, so looking for an option there would be
            // pointless.
            if (!reader.Failed()) {
                entry.heading = reader.Option(k, "heading");
            }
            if (std::optional<LayoutParse> failed = Ended(reader, k)) {
                return *failed;
            }
            slot = std::move(entry);
            continue;
        }
        if (kind == "runner") {
            if (haveRunner) {
                return Failure(lineNumber, kind, "given twice");
            }
            LineReader reader(tokens, lineNumber, kind);
            RunnerEntry runner;
            runner.line = lineNumber;
            float a = 0.0f;
            float b = 0.0f;
            // Zero is accepted, but a negative distance fails the test and ends in the error
            // below, as does a missing number.
            if (IsWord(tokens, k, "behind") && k + 1 < tokens.size() && ParseFloat(tokens[k + 1], a) && a >= 0.0f) {
                runner.behind = a;
                k += 2;
            } else if (IsWord(tokens, k, "offset") && k + 2 < tokens.size() && ParseFloat(tokens[k + 1], a) &&
                       ParseFloat(tokens[k + 2], b)) {
                runner.useOffset = true;
                runner.offset = {a, b};
                k += 3;
            } else {
                return Failure(lineNumber, kind, "expected \"behind METRES\" or \"offset DX DZ\"");
            }
            runner.heading = reader.Option(k, "heading");
            if (std::optional<LayoutParse> failed = Ended(reader, k)) {
                return *failed;
            }
            layout.runner = runner;
            // The flag exists only to catch a second runner line; without any, layout.runner keeps
            // its defaults.
            haveRunner = true;
            continue;
        }
        if (kind == "control") {
            int number = 0;
            if (k >= tokens.size() || !ParseInt(tokens[k], number) || number < 1) {
                return Failure(lineNumber, kind, "expected the control's number, 1 or more");
            }
            // With two controls stored only control 3 is accepted, so gaps, repeats and swapped
            // lines are all refused and the vector's order is the course order.
            const int expected = static_cast<int>(layout.controls.size()) + 1;
            // The label includes the number, so later errors on this line name the control they
            // concern.
            const std::string name = EntryName(kind, number);
            if (number != expected) {
                return Failure(
                    lineNumber, name,
                    "controls are numbered in course order from 1; expected control " + std::to_string(expected));
            }
            ++k;
            LineReader reader(tokens, lineNumber, name);
            LayoutEntry entry;
            entry.line = lineNumber;
            entry.place = reader.Place(k);
            if (!reader.Failed()) {
                entry.side = reader.Option(k, "side");
            }
            if (std::optional<LayoutParse> failed = Ended(reader, k)) {
                return *failed;
            }
            layout.controls.push_back(std::move(entry));
            continue;
        }
        return Failure(lineNumber, kind, "unknown entry; entries are course, start, runner, control and finish");
    }
    // Reached when the text is empty or holds nothing but blank lines and comments.
    if (!haveCourse) {
        return Failure(0, "", "the layout names no course");
    }
    // WithGivenHeadings dereferences start and finish without testing them, so a layout must not
    // be returned without both.
    if (!layout.start) {
        return Failure(0, "start", "missing");
    }
    if (layout.controls.empty()) {
        return Failure(0, "control 1", "missing");
    }
    if (!layout.finish) {
        return Failure(0, "finish", "missing");
    }
    LayoutParse parse;
    parse.layout = std::move(layout);
    return parse;
}

}  // namespace kite::app
