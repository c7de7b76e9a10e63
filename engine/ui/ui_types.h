#pragma once
// Registers the interface component types with the content registry (programs that load content
// call it once at start-up; calling it again is harmless).

namespace nudge {

/// Registers Canvas, RectTransform, Image, Text, Button, ScrollView, VerticalLayout and RectMask.
void RegisterUiTypes();

} // namespace nudge
