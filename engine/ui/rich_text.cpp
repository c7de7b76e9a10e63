/*
 * Splits label markup into plain text and styled runs in a single pass from left to right. Parse
 * keeps a stack of colours and a depth count for each other tag, and its append step gives every
 * piece of text the style in force at that moment. A tag that cannot be understood or has nothing
 * to close falls back to literal text, so no input is rejected.
 */
#include "engine/ui/rich_text.h"

#include <cctype>

namespace nudge {

namespace {

// Colour packed as 0xRRGGBB, without alpha.
struct NamedColor {
    const char* name;
    unsigned rgb;
};

// The colour names labels use, with the values designers expect from them.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Doubles as the validity test in ParseColor.
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because tolower is undefined for negative values, which bytes of UTF-8
    // text can be where char is signed.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Removes one pair of surrounding quotes.
std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

// On failure out is left untouched.
bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value[0] == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        // Alpha stays at 255 unless a fourth channel is given.
        int ch[4] = {255, 255, 255, 255};
        if (hex.size() <= 4) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, the same as 88 in the long form.
            for (size_t i = 0; i < hex.size(); ++i) ch[i] = HexDigit(hex[i]) * 17;
        } else {
            for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
        }
        out = Color::FromRgba8(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    std::string name = Lower(value);
    for (const auto& nc : kNamedColors) {
        if (name == nc.name) {
            out = Color::FromRgba8(int((nc.rgb >> 16) & 0xff), int((nc.rgb >> 8) & 0xff), int(nc.rgb & 0xff));
            return true;
        }
    }
    return false;
}

ParsedText RichText::Parse(std::string_view markup, Color baseColor, bool baseBold, bool richText) {
    ParsedText out;
    // The base colour stays at the bottom of the stack, so colors.back() is valid throughout; the
    // closing tag refuses to pop it.
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    int italicDepth = 0;
    int sizeDepth = 0;

    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        size_t b = out.plain.size();
        out.plain.append(piece);
        bool bold = baseBold || boldDepth > 0;
        Color c = colors.back();
        // Extends the last run when the style has not changed. The text "1 < 2 > 0" arrives in
        // three pieces, as its bracket is no known tag, yet ends up as one run from 0 to 9.
        if (!out.runs.empty() && out.runs.back().end == b && out.runs.back().color == c &&
            out.runs.back().bold == bold) {
            out.runs.back().end = out.plain.size();
            return;
        }
        out.runs.push_back({b, out.plain.size(), c, bold});
    };

    if (!richText) {
        append(markup);
        return out;
    }

    size_t i = 0;
    while (i < markup.size()) {
        size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            append(markup.substr(i));
            break;
        }
        append(markup.substr(i, lt - i));
        size_t gt = markup.find('>', lt + 1);
        // With no closing bracket left there can be no further tag, so the rest is literal.
        if (gt == std::string_view::npos) {
            append(markup.substr(lt));
            break;
        }
        std::string_view tag = markup.substr(lt + 1, gt - lt - 1);
        std::string lower = Lower(tag);
        bool known = true;
        if (lower.rfind("color=", 0) == 0) {
            Color c;
            // The value is cut from the original tag, as ParseColor does its own lowering. In a
            // label at alpha 0.5, a colour with alpha 0.5 is stored with 0.25. A bad value leaves
            // the tag visible and pushes nothing.
            if (ParseColor(tag.substr(6), c))
                colors.push_back(c.WithAlpha(c.a * baseColor.a));
            else
                known = false;
        } else if (lower == "/color") {
            if (colors.size() > 1)
                colors.pop_back();
            else
                known = false;
        } else if (lower == "b") {
            // A count rather than a flag, so nested bold ends only at the outermost closing tag.
            ++boldDepth;
        } else if (lower == "/b") {
            if (boldDepth > 0)
                --boldDepth;
            else
                known = false;
        } else if (lower == "i") {
            // Italic and size tags are counted only to tell a matching closing tag from a stray
            // one; the runs carry neither.
            ++italicDepth;
        } else if (lower == "/i") {
            if (italicDepth > 0)
                --italicDepth;
            else
                known = false;
        } else if (lower.rfind("size=", 0) == 0) {
            ++sizeDepth;
        } else if (lower == "/size") {
            if (sizeDepth > 0)
                --sizeDepth;
            else
                known = false;
        } else {
            known = false;
        }
        if (known) {
            i = gt + 1;
        } else {
            // Not a tag we understand: the '<' is plain text; carry on right after it.
            append(markup.substr(lt, 1));
            // Resuming right after the bracket, not after the '>', lets a real tag inside be
            // found: in "<<b>x</b>" the first bracket is text and the x is still bold.
            i = lt + 1;
        }
    }
    return out;
}

// The base colour has no effect on the plain text, so a default one will do.
std::string RichText::StripTags(std::string_view markup) { return Parse(markup, Color{}).plain; }

} // namespace nudge
