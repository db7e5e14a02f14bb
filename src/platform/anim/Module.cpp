// What platform/anim registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "platform/anim/Module.h"

#include "platform/render/Module.h"

namespace tavrel {

void RegisterAnimModule(Registry& registry) {
    if (!registry.EnterModule("platform/anim")) return;
    RegisterRenderModule(registry);

    TAVREL_REGISTERS(AnimationClip);
    TAVREL_REGISTERS(Animator);
    TAVREL_REGISTERS(ClipPlayer);
}

} // namespace tavrel
