#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of platform/render and of the modules it builds on; once per registry.
void RegisterRenderModule(Registry& registry);

} // namespace tavrel
