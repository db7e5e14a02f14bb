// What interaction registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "interaction/Module.h"

#include "session/Module.h"
#include "showroom/Module.h"

namespace tavrel {

void RegisterInteractionModule(Registry& registry) {
    if (!registry.EnterModule("interaction")) return;
    RegisterSessionModule(registry);
    RegisterShowroomModule(registry);

    TAVREL_REGISTERS(ChekScript);
    TAVREL_REGISTERS(ControllerOfAnimation);
    TAVREL_REGISTERS(CutMethod);
    TAVREL_REGISTERS(DefaultCameraY);
    TAVREL_REGISTERS(EyeCast);
    TAVREL_REGISTERS(EyeCastObject);
    TAVREL_REGISTERS(HandTrigger);
    TAVREL_REGISTERS(MyGrabbableObject);
    TAVREL_REGISTERS(MyLeftHandTracking);
    TAVREL_REGISTERS(MyRightHandTracking);
    TAVREL_REGISTERS(PlayerMovement);
    TAVREL_REGISTERS(Recenter_CameraUplneNovy);
    TAVREL_REGISTERS(SnapDropZone);
    TAVREL_REGISTERS(SustCheck);
    TAVREL_REGISTERS(TeleportAndBool);
    TAVREL_REGISTERS(Teleport_System);
    TAVREL_REGISTERS(TriggerStay_v2);
}

} // namespace tavrel
