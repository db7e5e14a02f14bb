// What platform/canvas registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "platform/canvas/Module.h"

#include "platform/physics/Module.h"
#include "platform/render/Module.h"

namespace tavrel {

void RegisterCanvasModule(Registry& registry) {
    if (!registry.EnterModule("platform/canvas")) return;
    RegisterRenderModule(registry);
    RegisterPhysicsModule(registry);

    TAVREL_REGISTERS(Canvas);
    TAVREL_REGISTERS(CanvasGroup);
    TAVREL_REGISTERS(FingerTip);
    TAVREL_REGISTERS(HandGrabInteractable);
    TAVREL_REGISTERS(Image);
    TAVREL_REGISTERS(ListCellView);
    TAVREL_REGISTERS(PokeButton);
    TAVREL_REGISTERS(PokeButtonColorVisual);
    TAVREL_REGISTERS(RecyclingListView);
    TAVREL_REGISTERS(RoundedBoxVisual);
    TAVREL_REGISTERS(SpriteGraphic);
    TAVREL_REGISTERS(SpriteRenderer);
    TAVREL_REGISTERS(TextLabel);
    TAVREL_REGISTERS(UIRect);
}

} // namespace tavrel
