#pragma once
// Writing live trees back to the content format: load -> save -> load gives the same tree.
// Values equal to the type's defaults are left out; nested template instances are written
// expanded.

#include <string>
#include <vector>

#include "engine/content/type_info.h"
#include "engine/core/scene_object.h"

namespace nudge {

class ContentSaver {
public:
    /// The template file of the tree under root (kind "template").
    static Json SaveTemplate(const SceneObject& root);
    /// A scene file with the given roots (kind "scene").
    static Json SaveScene(const std::vector<const SceneObject*>& roots);
    /// A data asset file for an instance of a registered record type.
    static Json SaveData(const TypeInfo& type, const void* instance);
    /// Writes json (indented) to a file path; false with a log line when it can't.
    static bool WriteFile(const Json& json, const std::string& filePath);
};

} // namespace nudge
