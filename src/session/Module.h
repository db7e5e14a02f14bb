#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of session and of the modules it builds on; once per registry.
void RegisterSessionModule(Registry& registry);

} // namespace tavrel
