/*
 * Implements a tree in which parents own their children and each object stores only its local
 * pose. World values are computed on demand by walking up the parents, and the world setters
 * convert back to local values before storing them. Changes to layer, activation, parent and
 * components are passed on to the engine, which also owns the root objects.
 */
#include "engine/core/scene_object.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace nudge {

SceneObject::SceneObject(Engine& engine, std::string name) : m_engine(&engine), m_name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then components, last to first: each is gone before what it hangs on.
    while (!m_children.empty()) m_children.pop_back();
    while (!m_components.empty()) m_components.pop_back();
}

bool SceneObject::IsComponentDestroyed(const Component* c) { return c->m_destroying; }

void SceneObject::SetLayer(int layer) {
    // Layers are limited to 0 to 31, so 40 becomes 31. The comparison below uses the clamped
    // value, so a request that changes nothing sends no notification.
    int l = math::Clamp(layer, 0, 31);
    if (l == m_layer) return;
    m_layer = l;
    m_engine->NotifyLayerChanged(*this);
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_engine->RefreshActivation(this);
}

int SceneObject::SiblingIndex() const {
    if (m_parent) {
        for (size_t i = 0; i < m_parent->m_children.size(); ++i)
            if (m_parent->m_children[i].get() == this) return int(i);
        return -1;
    }
    auto roots = m_engine->Roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == this) return int(i);
    return -1;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == m_parent) return;
    // IsDescendantOf also returns true for the object itself, so making an object its own parent
    // is refused here too.
    if (parent && parent->IsDescendantOf(this)) return; // would make a cycle
    // The world pose has to be read before the parent changes, since these getters go through
    // m_parent.
    Vec3 pos = Position();
    float rot = Rotation();
    Vec3 scale = LossyScale();
    // From here until it is pushed into its new list, this pointer is the sole owner of the object
    // and its subtree.
    std::unique_ptr<SceneObject> self = m_engine->DetachFromParent(this);
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(self));
    } else {
        m_parent = nullptr;
        m_engine->m_roots.push_back(std::move(self));
    }
    // Under a parent the whole subtree takes over the parent's scene index; an object that becomes
    // a root keeps the one it had.
    int scene = parent ? parent->m_sceneIndex : m_sceneIndex;
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->m_sceneIndex = scene;
        for (auto& c : o->m_children) stack.push_back(c.get());
    }
    if (keepWorldPose) {
        SetPosition(pos);
        SetRotation(rot);
        // World scale is the product along the parents, so the local scale is the old world scale
        // divided by the new parent's: 2 under a parent of 4 becomes 0.5. On an axis where the
        // parent's scale is near zero, the world value is stored undivided.
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    MarkTransformChanged();
    m_engine->NotifyParentChanged(*this);
    m_engine->RefreshActivation(this);
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    while (cur) {
        // Each round matches one path segment against direct children only: "Arm/Hand" finds "Arm"
        // here, then "Hand" below it. Among siblings with the same name the first wins, and later
        // ones are not tried if the rest of the path fails.
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const SceneObject* next = nullptr;
        for (const auto& c : cur->m_children)
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        if (!next || slash == std::string::npos) return const_cast<SceneObject*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* other) const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (o == other) return true;
    return false;
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

void SceneObject::SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    MarkTransformChanged();
}

void SceneObject::SetLocalRotation(float degrees) {
    m_localRotation = degrees;
    MarkTransformChanged();
}

void SceneObject::SetLocalScale(Vec3 s) {
    m_localScale = s;
    MarkTransformChanged();
}

Vec3 SceneObject::Position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void SceneObject::SetPosition(Vec3 p) { SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p); }

// Angles are summed without wrapping, so 200 under a parent at 200 reads as 400.
float SceneObject::Rotation() const { return m_parent ? m_parent->Rotation() + m_localRotation : m_localRotation; }

void SceneObject::SetRotation(float degrees) { SetLocalRotation(m_parent ? degrees - m_parent->Rotation() : degrees); }

Vec3 SceneObject::LossyScale() const {
    if (!m_parent) return m_localScale;
    Vec3 p = m_parent->LossyScale();
    // Multiplied axis by axis; rotations between the levels are not taken into account.
    return {p.x * m_localScale.x, p.y * m_localScale.y, p.z * m_localScale.z};
}

Vec2 SceneObject::Up() const { return Vec2{0.0f, 1.0f}.Rotated(Rotation()); }

void SceneObject::SetUp(Vec2 v) {
    // A vector this short has no usable direction, so the rotation is left as it is.
    if (v.LengthSquared() < 1e-12f) return;
    // Measures the angle from the y axis, so (0, 1) gives 0 and (1, 0) gives -90, matching what Up
    // returns for those rotations.
    SetRotation(std::atan2(-v.x, v.y) * kRad2Deg);
}

Vec2 SceneObject::Right() const { return Vec2{1.0f, 0.0f}.Rotated(Rotation()); }

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 s = LossyScale();
    Vec3 origin = Position();
    // Scale comes first, then rotation, then the origin. At (10, 0) with rotation 90 and scale 2,
    // local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    Vec2 p = Vec2{local.x * s.x, local.y * s.y}.Rotated(Rotation());
    return {origin.x + p.x, origin.y + p.y, origin.z + local.z * s.z};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    Vec3 s = LossyScale();
    Vec3 origin = Position();
    // Undoes TransformPoint in reverse order: (10, 2) becomes (0, 2), then (2, 0), then (1, 0) in
    // the same example. An axis with near-zero scale cannot be inverted and yields 0.
    Vec2 p = Vec2{world.x - origin.x, world.y - origin.y}.Rotated(-Rotation());
    auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : 0.0f; };
    return {div(p.x, s.x), div(p.y, s.y), div(world.z - origin.z, s.z)};
}

Vec2 SceneObject::TransformDirection(Vec2 local) const { return local.Rotated(Rotation()); }

Vec2 SceneObject::InverseTransformDirection(Vec2 world) const { return world.Rotated(-Rotation()); }

uint64_t SceneObject::HierarchyTransformVersion() const {
    uint64_t v = 0;
    // Summing up the parents lets a raised counter on an ancestor show here without visiting its
    // descendants.
    for (const SceneObject* o = this; o; o = o->m_parent) v += o->m_transformVersion;
    return v;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer is set before the engine is told about the component, so it is in place
    // during registration and activation.
    raw->m_object = this;
    m_components.push_back(std::move(component));
    m_engine->m_index.Invalidate();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) m_engine->RegisterBehaviour(b);
    // During a lifecycle batch the component is only collected, whatever the object's state;
    // otherwise it is activated at once, but only on an object active in the hierarchy.
    if (m_engine->InLifecycleBatch()) {
        m_engine->m_batchComponents.push_back(raw);
    } else if (m_activeInHierarchy) {
        m_engine->ActivateComponent(raw);
    }
    return raw;
}

void SceneObject::Destroy(float delay) {
    // Only an immediate request sets the flag; with a delay the object stays unmarked here.
    if (delay <= 0.0f) m_destroyQueued = true;
    m_engine->QueueDestroy(Id(), delay);
}

void SceneObject::DestroyImmediate() {
    // While a cascade is in progress the object is queued instead, so it still exists when this
    // returns.
    if (m_engine->m_cascadeDepth > 0) {
        m_engine->QueueDestroy(Id(), 0.0);
        return;
    }
    m_engine->DestroyObjectNow(this);
}

void SceneObject::DontDestroyOnLoad() {
    // Starts from the root, so a call on a child marks the whole tree it belongs to with scene
    // index -1.
    SceneObject* root = Root();
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->m_sceneIndex = -1;
        for (auto& c : o->m_children) stack.push_back(c.get());
    }
}

} // namespace nudge
