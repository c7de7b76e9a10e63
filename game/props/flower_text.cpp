/*
 * Shows one text per pluck: petalCounter picks the text, a copy of the label is spawned from the
 * object pool under canvas, and the counter moves on.
 */
#include "game/props/flower_text.h"

#include "engine/content/type_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/pool/object_pool.h"
#include "tools/events/label_text.h"

namespace game {

void FlowerText::OnPetalPluck() {
    nudge::SceneObject* original = text.Get();
    if (!original) return;
    // With three texts the fourth pluck arrives with counter 3 and stops here; m_warned limits the
    // log to one line per component.
    if (petalCounter < 0 || size_t(petalCounter) >= petalTexts.size()) {
        if (!m_warned)
            nudge::Log::Warning("FlowerText on '" + GetObject().Name() + "': no text left for petal " +
                                std::to_string(petalCounter + 1));
        m_warned = true;
        return;
    }
    nudge::SceneObject* parent = canvas.Get();
    // Spawn gets the pose after the canvas transform is applied: a canvas at 30 degrees and a
    // label at 15 give 45.
    nudge::Vec3 at = parent ? parent->TransformPoint(original->LocalPosition()) : original->LocalPosition();
    float rotation = (parent ? parent->Rotation() : 0.0f) + original->LocalRotation();
    nudge::SceneObject* copy = nudge::ObjectPool::Of(GetEngine()).Spawn(*original, at, rotation, parent);
    if (!copy) return;
    vandrel::tools::SetLabelText(*copy, petalTexts[size_t(petalCounter)]);
    // Advanced only after a successful spawn, so a failed one does not use up a text.
    ++petalCounter;
    copy->SetActive(true);
    spawnedText = copy;
}

void FlowerText::Describe(nudge::TypeBuilder<FlowerText>& t) {
    t.Field("canvas", &FlowerText::canvas);
    t.Field("text", &FlowerText::text);
    t.Field("petalTexts", &FlowerText::petalTexts);
    t.Field("spawnedText", &FlowerText::spawnedText);
    t.Field("petalCounter", &FlowerText::petalCounter);
    t.Operation("OnPetalPluck", &FlowerText::OnPetalPluck);
}

NUDGE_REGISTER_COMPONENT(FlowerText)

} // namespace game
