#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of platform/video and of the modules it builds on; once per registry.
void RegisterVideoModule(Registry& registry);

} // namespace tavrel
