#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of platform/anim and of the modules it builds on; once per registry.
void RegisterAnimModule(Registry& registry);

} // namespace tavrel
