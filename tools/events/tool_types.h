#pragma once
// Registration of the tool library's behaviours and data assets with the content type registry.

namespace vandrel::tools {

/// Registers the event components, game events and the timer; calling it again is harmless.
void RegisterToolTypes();

} // namespace vandrel::tools
