#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of interaction and of the modules it builds on; once per registry.
void RegisterInteractionModule(Registry& registry);

} // namespace tavrel
