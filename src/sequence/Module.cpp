// What sequence registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "sequence/Module.h"

#include "platform/anim/Module.h"
#include "showroom/Module.h"

namespace tavrel {

void RegisterSequenceModule(Registry& registry) {
    if (!registry.EnterModule("sequence")) return;
    RegisterShowroomModule(registry);
    RegisterAnimModule(registry);

    TAVREL_REGISTERS(BedController);
    TAVREL_REGISTERS(ClipBedChoice);
    TAVREL_REGISTERS(ClipSequence);
    TAVREL_REGISTERS(PositionSequence);
    TAVREL_REGISTERS(Sequence);
}

} // namespace tavrel
