#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of sequence and of the modules it builds on; once per registry.
void RegisterSequenceModule(Registry& registry);

} // namespace tavrel
