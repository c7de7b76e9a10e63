#pragma once
// Layer and layer-mask values as serialized fields: numbers in code, numbers or layer names in
// content files. Layer names are registered once at start-up (LayerNames).

#include <cstdint>
#include <string>

namespace nudge {

/// One layer 0..31. A field of this type loads from a number or a layer name.
struct Layer {
    int value = 0;
    constexpr Layer() = default;
    constexpr Layer(int v) : value(v) {}
    constexpr operator int() const { return value; }
};

/// A set of layers as 32 bits (bit n = layer n). Loads from a number or a list of layers.
struct LayerMask {
    uint32_t bits = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t b) : bits(b) {}
    static constexpr LayerMask All() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Of(int layer) { return LayerMask(layer >= 0 && layer < 32 ? (1u << layer) : 0u); }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr bool operator==(const LayerMask& o) const { return bits == o.bits; }
    constexpr bool operator!=(const LayerMask& o) const { return bits != o.bits; }
};

/// Names of the 32 layers (content files may use them). Layer 0 is "Default", layer 5 is "UI".
class LayerNames {
public:
    /// Names layer index (0..31); an empty name removes it.
    static void Set(int index, const std::string& name);
    /// The name of a layer, "" when it has none.
    static const std::string& Name(int index);
    /// The layer of a name, -1 when no layer has it.
    static int Find(const std::string& name);
};

} // namespace nudge
