#pragma once
// Parsing JSON that people write by hand (content files, input scripts): the text is checked
// against size and nesting caps before it is parsed, numbers must fit a double, a key may appear
// only once per object, and every problem is one readable line "FILE: [PLACE: ]what is wrong".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace nudge {

using Json = nlohmann::ordered_json;

class StrictJson {
public:
    /// How the place of a duplicate key is written: "root.children[2].name" or "/root/children/2/name".
    enum class PathStyle { Dotted, Pointer };

    struct Limits {
        size_t maxBytes = 16u << 20;
        int maxDepth = 200;
        PathStyle style = PathStyle::Dotted;
    };

    /// Parses text into out. On failure adds error lines (prefixed "file: ") and returns false.
    static bool Parse(std::string_view text, const std::string& file, const Limits& limits, Json& out,
                      std::vector<std::string>& errors);
    /// Bracket nesting depth outside strings.
    static int Depth(std::string_view text);
    /// "line L, column C" of a byte offset.
    static std::string LineColumn(std::string_view text, size_t byte);
};

} // namespace nudge
