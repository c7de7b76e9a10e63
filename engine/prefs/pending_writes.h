#pragma once
// Changes to a preference store that could not reach its file yet (another program holds the
// file's write lock, or the file can only be read): kept in order and read through.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nudge {

/// A value as the store keeps it: an int, a float or a text (monostate: a value of another kind,
/// written by some other tool, that no typed read accepts).
using PrefValue = std::variant<std::monostate, std::int64_t, double, std::string>;

/// The changes waiting for a store's file, oldest first. At most one change per key follows the
/// last delete-all, so the list never grows past the number of keys in use.
class PendingWrites {
public:
    enum class Kind {
        Set,       ///< key = value
        Raise,     ///< key = value unless the key holds a larger int
        Delete,    ///< key removed
        DeleteAll, ///< every key removed
    };
    struct Change {
        Kind kind = Kind::Set;
        std::string key;
        PrefValue value;
    };

    bool Empty() const { return m_changes.empty(); }
    std::size_t Size() const { return m_changes.size(); }
    const std::vector<Change>& Changes() const { return m_changes; }
    void Clear() { m_changes.clear(); }

    /// Adds a change after the others, folding it into an earlier change of the same key.
    void Add(Change change);

    /// What key reads as once every change has landed, over the file's value stored()
    /// (nullopt: absent). stored is called only when the changes leave the key's value to it.
    std::optional<PrefValue> Resolve(std::string_view key,
                                     const std::function<std::optional<PrefValue>()>& stored) const;

    /// The value of a Raise of by over current (nullopt: absent), as the store computes it.
    static PrefValue Raised(const std::optional<PrefValue>& current, std::int64_t by);

private:
    std::vector<Change> m_changes;
};

} // namespace nudge
