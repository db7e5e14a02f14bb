#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of ui and of the modules it builds on; once per registry.
void RegisterUiModule(Registry& registry);

} // namespace tavrel
