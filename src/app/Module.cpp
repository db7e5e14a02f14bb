// app registers no types of its own; it registers the modules it builds on (cmake/Modules.cmake)
// for the programs that link it.
#include "app/Module.h"

#include "interaction/Module.h"
#include "platform/xr/Module.h"
#include "sequence/Module.h"
#include "session/Module.h"
#include "showroom/Module.h"
#include "streaming/Module.h"
#include "ui/Module.h"

namespace tavrel {

void RegisterAppModule(Registry& registry) {
    if (!registry.EnterModule("app")) return;
    RegisterXrModule(registry);
    RegisterShowroomModule(registry);
    RegisterSequenceModule(registry);
    RegisterUiModule(registry);
    RegisterSessionModule(registry);
    RegisterInteractionModule(registry);
    RegisterStreamingModule(registry);
}

} // namespace tavrel
