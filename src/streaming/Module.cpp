// What streaming registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "streaming/Module.h"

#include "interaction/Module.h"
#include "platform/render/Module.h"

namespace tavrel {

void RegisterStreamingModule(Registry& registry) {
    if (!registry.EnterModule("streaming")) return;
    RegisterRenderModule(registry);
    RegisterInteractionModule(registry);

    TAVREL_REGISTERS(SessionStatePublisher);
    TAVREL_REGISTERS(StreamingSendTest);
    TAVREL_REGISTERS(StreamingServerSetup);
}

} // namespace tavrel
