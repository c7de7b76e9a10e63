/*
 * Turns text into a JSON value in stages, each of which can stop the work with a readable line in
 * the caller's error list. Size, nesting and number range are checked on the raw text first, so
 * the parser only runs on input within those limits. During the parse, a callback follows the open
 * objects and arrays to spot repeated keys and name their place. Parser exceptions are caught and
 * turned into a line and column. Repeated keys do not stop the parse, but they make the final
 * result false.
 */
#include "engine/content/strict_json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

namespace nudge {

namespace {

std::string SizeText(size_t bytes) {
    // Larger units are used only for exact multiples, so the text never rounds a limit: 16777216
    // gives "16 MB", while 1536 stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

/// Finds the first number outside strings that does not fit a double; returns its offset or npos.
size_t HugeNumber(std::string_view text, std::string& token) {
    bool inString = false, escape = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        // Digits inside strings are not numbers. An escaped quote must not end the string, so the
        // character after a backslash is skipped whatever it is.
        if (inString) {
            if (escape)
                escape = false;
            else if (ch == '\\')
                escape = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
            continue;
        }
        if (ch != '-' && !std::isdigit(static_cast<unsigned char>(ch))) continue;
        size_t end = i;
        bool exponent = false;
        // Takes the longest run of number-like characters without checking its grammar; a
        // malformed run such as "1-2" is left for the parser to reject.
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-' ||
                                     text[end] == '+' || text[end] == '.' || text[end] == 'e' || text[end] == 'E')) {
            exponent = exponent || text[end] == 'e' || text[end] == 'E';
            ++end;
        }
        // Only an exponent or a very long run of digits can leave the range of a double.
        if (exponent || end - i > 300) {
            std::string t(text.substr(i, end - i));
            double d = std::strtod(t.c_str(), nullptr);
            // Only overflow counts: "1e400" becomes infinity and is reported, while "1e-400"
            // underflows towards zero and passes.
            if (std::isinf(d)) {
                token = t;
                return i;
            }
        }
        // The loop's own increment then lands on the first character after the run. The run holds
        // at least the character that started it, so i never moves back.
        i = end - 1;
    }
    return std::string_view::npos;
}

/// Tracks where the parser is, to name the place of a duplicate key.
class KeyTracker {
public:
    KeyTracker(const std::string& file, StrictJson::PathStyle style, std::vector<std::string>& errors)
        : m_file(file), m_style(style), m_errors(errors) {}

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: m_frames.push_back({false}); break;
            case Json::parse_event_t::array_start: m_frames.push_back({true}); break;
            case Json::parse_event_t::key: {
                if (m_frames.empty()) break;
                Frame& f = m_frames.back();
                f.key = parsed.is_string() ? parsed.get<std::string>() : std::string();
                // Reports stop after 20 so that a badly broken file does not flood the list. The
                // count stops there too, which is enough because the caller only compares it with
                // zero.
                if (!f.keys.insert(f.key).second && m_duplicates < 20) {
                    ++m_duplicates;
                    m_errors.push_back(m_file + ": " + Path() + ": the key \"" + f.key +
                                       "\" appears more than once in this object");
                }
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                // The closed container is removed first, so that Advance moves its parent's index.
                // In an array of two objects, closing the first makes the second report index 1.
                if (!m_frames.empty()) m_frames.pop_back();
                Advance();
                break;
            case Json::parse_event_t::value: Advance(); break;
        }
        return true;
    }
    int Duplicates() const { return m_duplicates; }

private:
    // One open container: arrays use index, objects use key (the latest one read) and keys (all
    // those seen so far, for spotting repeats).
    struct Frame {
        bool array = false;
        size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };
    void Advance() {
        if (!m_frames.empty() && m_frames.back().array) ++m_frames.back().index;
    }
    // Joins the current key or index of each open container, outermost first, so it is only right
    // while the frames match the parser's position.
    std::string Path() const {
        std::string p;
        for (const Frame& f : m_frames) {
            std::string part = f.array ? std::to_string(f.index) : f.key;
            if (m_style == StrictJson::PathStyle::Pointer)
                p += "/" + part;
            else if (f.array)
                p += "[" + part + "]";
            else
                p += (p.empty() ? "" : ".") + part;
        }
        return p.empty() ? (m_style == StrictJson::PathStyle::Pointer ? "/" : "(top)") : p;
    }

    const std::string& m_file;
    StrictJson::PathStyle m_style;
    std::vector<std::string>& m_errors;
    std::vector<Frame> m_frames;
    int m_duplicates = 0;
};

} // namespace

int StrictJson::Depth(std::string_view text) {
    int depth = 0, maxDepth = 0;
    bool inString = false, escape = false;
    for (char ch : text) {
        if (inString) {
            if (escape)
                escape = false;
            else if (ch == '\\')
                escape = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // The peak is kept apart from the running depth, so "[[]]" gives 2. Unbalanced
            // brackets are not reported here; the parser does that.
            maxDepth = std::max(maxDepth, ++depth);
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return maxDepth;
}

std::string StrictJson::LineColumn(std::string_view text, size_t byte) {
    size_t line = 1, col = 1;
    // Counts bytes, not characters, so a multi-byte UTF-8 character advances the column by more
    // than one. An offset past the end gives the position of the end.
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

bool StrictJson::Parse(std::string_view text, const std::string& file, const Limits& limits, Json& out,
                       std::vector<std::string>& errors) {
    if (text.size() > limits.maxBytes) {
        errors.push_back(file + ": the file is larger than " + SizeText(limits.maxBytes) + " (" +
                         std::to_string(text.size()) + " bytes)");
        return false;
    }
    if (Depth(text) > limits.maxDepth) {
        errors.push_back(file + ": nesting deeper than " + std::to_string(limits.maxDepth) + " levels");
        return false;
    }
    std::string token;
    // The library reports an overflowing number as an out_of_range exception, which carries no
    // byte offset; finding it beforehand lets the message give line and column.
    if (size_t at = HugeNumber(text, token); at != std::string_view::npos) {
        errors.push_back(file + ": not valid JSON at " + LineColumn(text, at) + ": the number " + token.substr(0, 40) +
                         " is too large (beyond the range of a double)");
        return false;
    }
    KeyTracker tracker(file, limits.style, errors);
    try {
        // Passed by reference because the parser stores its callback by value: a copy would
        // collect the duplicates and leave this tracker's count at 0.
        out = Json::parse(text.begin(), text.end(), std::ref(tracker));
    } catch (const Json::parse_error& e) {
        // The library counts bytes from 1, and LineColumn expects an offset from 0.
        size_t at = e.byte ? e.byte - 1 : 0;
        std::string what = e.what();
        auto colon = what.rfind(": ");
        std::string msg = colon == std::string::npos ? what : what.substr(colon + 2);
        // A literal the parser stopped in: NaN, Infinity and -Infinity are common slips.
        size_t start = at;
        while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1]))) --start;
        // The parser may stop inside a word: in "[nan]" it accepts the "n" as the start of null
        // and fails on the "a". Backing up over letters and a minus sign finds where the literal
        // begins.
        if (start > 0 && text[start - 1] == '-') --start;
        std::string_view word = text.substr(start, 9);
        // A literal matches only when the text ends or no letter or digit follows, so "info" is
        // not taken for "inf".
        for (const char* literal : {"NaN", "Infinity", "-Infinity", "nan", "inf", "-inf"})
            if (size_t n = std::char_traits<char>::length(literal);
                word.substr(0, n) == literal &&
                (word.size() == n || !std::isalnum(static_cast<unsigned char>(word[n])))) {
                msg = std::string(literal) + " is not a JSON number: write a finite number";
                at = start;
                break;
            }
        errors.push_back(file + ": not valid JSON at " + LineColumn(text, at) + ": " + msg);
        return false;
    } catch (const Json::exception& e) {
        errors.push_back(file + ": not valid JSON: " + e.what());
        return false;
    }
    return tracker.Duplicates() == 0;
}

} // namespace nudge
