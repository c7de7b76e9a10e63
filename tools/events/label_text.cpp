/*
 * Writes a label's text, trying the interface type before the world type. The object overload only
 * searches, then hands its find to the component overload.
 */
#include "tools/events/label_text.h"

#include "engine/core/scene_object.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"

namespace vandrel::tools {

bool SetLabelText(nudge::Component* label, const std::string& text) {
    // A null label fails both casts and ends in false.
    if (auto* ui = dynamic_cast<nudge::Text*>(label)) {
        ui->SetText(text);
        return true;
    }
    if (auto* mesh = dynamic_cast<nudge::TextMesh*>(label)) {
        mesh->text = text;
        return true;
    }
    return false;
}

bool SetLabelText(nudge::SceneObject& obj, const std::string& text) {
    // A Text found here wins over any TextMesh.
    if (auto* ui = obj.GetComponentInChildren<nudge::Text>(true)) return SetLabelText(ui, text);
    if (auto* mesh = obj.GetComponentInChildren<nudge::TextMesh>(true)) return SetLabelText(mesh, text);
    return false;
}

} // namespace vandrel::tools
