#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of platform/physics and of the modules it builds on; once per registry.
void RegisterPhysicsModule(Registry& registry);

} // namespace tavrel
