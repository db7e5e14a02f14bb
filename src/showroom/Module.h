#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of showroom and of the modules it builds on; once per registry.
void RegisterShowroomModule(Registry& registry);

} // namespace tavrel
