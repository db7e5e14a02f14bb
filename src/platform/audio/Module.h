#pragma once
#include "platform/reflect/Registry.h"

namespace tavrel {

// Registers the types of platform/audio and of the modules it builds on; once per registry.
void RegisterAudioModule(Registry& registry);

} // namespace tavrel
