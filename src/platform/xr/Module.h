#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of platform/xr and of the modules it builds on; once per registry.
void RegisterXrModule(Registry& registry);

} // namespace tavrel
