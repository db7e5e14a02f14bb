#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of platform/canvas and of the modules it builds on; once per registry.
void RegisterCanvasModule(Registry& registry);

} // namespace tavrel
