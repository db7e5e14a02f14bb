// What platform/audio registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "platform/audio/Module.h"

namespace tavrel {

void RegisterAudioModule(Registry& registry) {
    if (!registry.EnterModule("platform/audio")) return;
    TAVREL_REGISTERS(AudioSource);
}

} // namespace tavrel
