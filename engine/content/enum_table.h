#pragma once
// Name tables for enums used as serialized fields: content files give enum values by name or
// by number. Put the table right after the enum, in the enum's namespace:
//
//     enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
//     NUDGE_ENUM_TABLE(BodyType, {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic},
//                      {"Static", BodyType::Static})

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace nudge {

/// One named value of an enum.
struct EnumEntry {
    std::string name;
    int64_t value = 0;
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E> || std::is_integral_v<E>>>
    EnumEntry(const char* n, E v) : name(n), value(static_cast<int64_t>(v)) {}
};

/// The names of one enum type, in declaration order.
class EnumTable {
public:
    EnumTable(std::string typeName, std::initializer_list<EnumEntry> entries)
        : m_typeName(std::move(typeName)), m_entries(entries) {}
    const std::string& TypeName() const { return m_typeName; }
    const std::vector<EnumEntry>& Entries() const { return m_entries; }
    /// The value of a name; false when no entry has it (exact, case-sensitive).
    bool FindValue(const std::string& name, int64_t& value) const {
        for (const auto& e : m_entries)
            if (e.name == name) {
                value = e.value;
                return true;
            }
        return false;
    }
    /// The name of a value, nullptr when no entry has it.
    const std::string* FindName(int64_t value) const {
        for (const auto& e : m_entries)
            if (e.value == value) return &e.name;
        return nullptr;
    }
    bool HasValue(int64_t value) const { return FindName(value) != nullptr; }

private:
    std::string m_typeName;
    std::vector<EnumEntry> m_entries;
};

namespace detail {
template <typename E, typename = void>
struct HasEnumTable : std::false_type {};
template <typename E>
struct HasEnumTable<E, std::void_t<decltype(NudgeEnumTable(static_cast<E*>(nullptr)))>> : std::true_type {};
} // namespace detail

/// The table of enum E (found by argument-dependent lookup of the NUDGE_ENUM_TABLE function).
template <typename E>
const EnumTable& EnumTableOf() {
    static_assert(detail::HasEnumTable<E>::value, "enum field without NUDGE_ENUM_TABLE next to the enum");
    return NudgeEnumTable(static_cast<E*>(nullptr));
}

} // namespace nudge

/// Declares the name table of enum E; use in E's namespace, right after the enum.
#define NUDGE_ENUM_TABLE(E, ...)                                  \
    inline const ::nudge::EnumTable& NudgeEnumTable(E*) {         \
        static const ::nudge::EnumTable table(#E, {__VA_ARGS__}); \
        return table;                                             \
    }
