/*
 * Reads an image's declared size from the head of its file, without decoding pixels, and words a
 * complaint when a side is over the limit. DeclaredSize chooses by extension: .svg goes to
 * SvgSize, everything else to PngSize. Check returns an empty string both for an acceptable size
 * and for a file whose size can't be read.
 */
#include "engine/render/image_probe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace nudge {

namespace {

constexpr size_t kSvgHeadBytes = 64 * 1024;

// Only s is lowered, so suffix must be given in lower case.
bool EndsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

/// The value of attribute name in the tag text ("" when absent).
std::string Attribute(const std::string& tag, const std::string& name) {
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // Passes over a name that ends a longer one: in stroke-width, width follows a hyphen, not
        // a space.
        bool wordStart = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (!wordStart || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        char quote = tag[i];
        size_t end = tag.find(quote, i + 1);
        if (end == std::string::npos) return {};
        return tag.substr(i + 1, end - i - 1);
    }
    return {};
}

/// A length in pixels: a number with an optional unit (px, pt, in, cm, mm, pc); percentages and
/// em units give -1 (no absolute size).
double Length(const std::string& text) {
    if (text.empty()) return -1.0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return -1.0;
    std::string unit(end);
    unit.erase(
        std::remove_if(unit.begin(), unit.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
        unit.end());
    if (unit.empty() || unit == "px") return v;
    // With 96 pixels and 72 points to the inch, 12pt gives 16 pixels.
    if (unit == "pt") return v * 96.0 / 72.0;
    if (unit == "pc") return v * 16.0;
    if (unit == "in") return v * 96.0;
    if (unit == "cm") return v * 96.0 / 2.54;
    if (unit == "mm") return v * 96.0 / 25.4;
    return -1.0;
}

bool SvgSize(const std::string& file, double& w, double& h) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string head(kSvgHeadBytes, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // Cut to the bytes read, so a short file leaves no NUL padding in the searched text.
    head.resize(size_t(in.gcount()));
    size_t start = head.find("<svg");
    if (start == std::string::npos) return false;
    size_t end = head.find('>', start);
    std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
    w = Length(Attribute(tag, "width"));
    h = Length(Attribute(tag, "height"));
    if (w >= 0.0 && h >= 0.0) return true;
    // Without absolute width and height the renderer takes the view box.
    std::string box = Attribute(tag, "viewBox");
    for (char& c : box)
        if (c == ',') c = ' ';
    double v[4];
    const char* p = box.c_str();
    for (double& x : v) {
        char* next = nullptr;
        x = std::strtod(p, &next);
        // Fewer than four numbers fail the probe; w and h may already have been overwritten by
        // then.
        if (next == p) return false;
        p = next;
    }
    // The view box lists x, y, width, height, and fills only the side that lacks an absolute
    // length: width 200 and height 100% with box "0 0 50 80" give 200 x 80.
    if (w < 0.0) w = v[2];
    if (h < 0.0) h = v[3];
    return true;
}

bool PngSize(const std::string& file, double& w, double& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A 4-byte chunk length follows the 8 signature bytes, so the chunk type is at offset 12, the
    // width at 16 and the height at 20.
    if (!std::equal(kSignature, kSignature + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
        return false;
    auto be = [&](int at) {
        // PNG numbers are big-endian: bytes 00 00 04 00 give 1024. Widening before the shift keeps
        // a high top byte from overflowing int.
        return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | uint32_t(b[at + 3]);
    };
    w = double(be(16));
    h = double(be(20));
    return true;
}

} // namespace

bool ImageProbe::DeclaredSize(const std::string& file, double& width, double& height) {
    if (EndsWithNoCase(file, ".svg")) return SvgSize(file, width, height);
    return PngSize(file, width, height);
}

std::string ImageProbe::Check(const std::string& file) {
    double w = 0.0, h = 0.0;
    if (!DeclaredSize(file, w, h)) return {};
    // strtod accepts "inf" and "nan", and NaN compares false with the limit, so finiteness needs
    // its own test.
    if (!std::isfinite(w) || !std::isfinite(h) || w > kMaxImageSide || h > kMaxImageSide) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "the image declares %g x %g pixels (at most %d on a side)", w, h, kMaxImageSide);
        return buf;
    }
    return {};
}

} // namespace nudge
