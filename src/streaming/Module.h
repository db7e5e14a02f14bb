#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of streaming and of the modules it builds on; once per registry.
void RegisterStreamingModule(Registry& registry);

} // namespace tavrel
