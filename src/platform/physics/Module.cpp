// What platform/physics registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "platform/physics/Module.h"

namespace tavrel {

void RegisterPhysicsModule(Registry& registry) {
    if (!registry.EnterModule("platform/physics")) return;
    TAVREL_REGISTERS(BoxCollider);
    TAVREL_REGISTERS(CapsuleCollider);
    TAVREL_REGISTERS(CharacterController);
    TAVREL_REGISTERS(Collider);
    TAVREL_REGISTERS(Rigidbody);
    TAVREL_REGISTERS(SphereCollider);
}

} // namespace tavrel
