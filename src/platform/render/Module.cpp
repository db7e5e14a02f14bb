// What platform/render registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "platform/render/Module.h"

namespace tavrel {

void RegisterRenderModule(Registry& registry) {
    if (!registry.EnterModule("platform/render")) return;
    TAVREL_REGISTERS(Camera);
    TAVREL_REGISTERS(Light);
    TAVREL_REGISTERS(Model);
    TAVREL_REGISTERS(Renderer);
}

} // namespace tavrel
