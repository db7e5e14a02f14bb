// What showroom registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "showroom/Module.h"

#include "platform/canvas/Module.h"
#include "platform/video/Module.h"

namespace tavrel {

void RegisterShowroomModule(Registry& registry) {
    if (!registry.EnterModule("showroom")) return;
    RegisterCanvasModule(registry);
    RegisterVideoModule(registry);

    TAVREL_REGISTERS(BedAnimation);
    TAVREL_REGISTERS(BedMovement);
    TAVREL_REGISTERS(BedSequence);
    TAVREL_REGISTERS(Beds);
    TAVREL_REGISTERS(Element);
    TAVREL_REGISTERS(ElementGroup);
    TAVREL_REGISTERS(GameController);
    TAVREL_REGISTERS(GameDirector);
    TAVREL_REGISTERS(GrabableHandle);
    TAVREL_REGISTERS(HandsController);
    TAVREL_REGISTERS(MovablePart);
    TAVREL_REGISTERS(MovementTargetPosition);
    TAVREL_REGISTERS(NewBedsController);
    TAVREL_REGISTERS(ParentBone);
    TAVREL_REGISTERS(PistonTarget);
    TAVREL_REGISTERS(SliderRange);
    TAVREL_REGISTERS(VideoDatasSO);
    TAVREL_REGISTERS(VideoIndexes);
}

} // namespace tavrel
