// platform/xr registers no types of its own; it registers the modules it builds on (cmake/Modules.cmake)
// for the programs that link it.
#include "platform/xr/Module.h"

#include "platform/render/Module.h"

namespace tavrel {

void RegisterXrModule(Registry& registry) {
    if (!registry.EnterModule("platform/xr")) return;
    RegisterRenderModule(registry);
}

} // namespace tavrel
