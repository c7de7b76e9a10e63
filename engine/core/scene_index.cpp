/*
 * Refills all component lists in one tree walk when the built version lags behind the current one.
 */
#include "engine/core/scene_index.h"

namespace nudge {

const std::vector<Handle<Component>>& SceneIndex::Items(Test test) {
    List* list = nullptr;
    for (List& l : m_lists)
        if (l.test == test) list = &l;
    if (!list) {
        m_lists.push_back(List{test, {}});
        list = &m_lists.back();
        m_builtVersion = 0; // a new kind of list: every list is built again in the same walk
    }
    if (m_builtVersion != m_version && m_roots) {
        for (List& l : m_lists) l.items.clear();
        for (const auto& root : *m_roots) Walk(*root);
        m_builtVersion = m_version;
        ++m_walks;
    }
    // The reference points into m_lists, so a later call with a new test may invalidate it.
    return list->items;
}

void SceneIndex::Walk(const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        // A component goes into every list whose test it passes.
        for (List& l : m_lists)
            if (l.test(c)) l.items.emplace_back(c);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i));
}

} // namespace nudge
