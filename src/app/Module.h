#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of app and of the modules it builds on; once per registry.
void RegisterAppModule(Registry& registry);

} // namespace tavrel
