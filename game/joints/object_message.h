#pragma once
// Calling an operation by its content name on every component of an object (the message a sticky
// surface sends to the body it caught). Names resolve through the content type registry.

#include <optional>
#include <string>

namespace nudge {
class SceneObject;
class TypeInfo;
} // namespace nudge

namespace game {

/// Invokes the operation named operation on every registered component of obj that has one:
/// with arg as its float argument when given (operations taking an int get it rounded), with no
/// argument otherwise. A component whose operation takes another kind of argument is skipped.
/// Returns how many components were called.
int SendObjectMessage(nudge::SceneObject& obj, const std::string& operation, std::optional<float> arg);

/// True when some registered component type has an operation of that name.
bool AnyTypeHasOperation(const std::string& operation);

} // namespace game
