#pragma once
// Registers the soft-body behaviours with the content registry.

namespace game {
void RegisterSoftBodyTypes();
}
