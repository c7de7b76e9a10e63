#pragma once
// Writing the text of a label, whether it is an interface Text or a world TextMesh.

#include <string>

namespace nudge {
class Component;
class SceneObject;
} // namespace nudge

namespace vandrel::tools {

/// Sets the text of label when it is a Text or a TextMesh; false for anything else.
bool SetLabelText(nudge::Component* label, const std::string& text);
/// Sets the text of the first Text or TextMesh on obj or below it; false when there is none.
bool SetLabelText(nudge::SceneObject& obj, const std::string& text);

} // namespace vandrel::tools
