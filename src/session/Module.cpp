// What session registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "session/Module.h"

#include "platform/anim/Module.h"
#include "platform/audio/Module.h"
#include "platform/canvas/Module.h"

namespace tavrel {

void RegisterSessionModule(Registry& registry) {
    if (!registry.EnterModule("session")) return;
    RegisterCanvasModule(registry);
    RegisterAnimModule(registry);
    RegisterAudioModule(registry);

    TAVREL_REGISTERS(CheckSystem);
    TAVREL_REGISTERS(ConfigurationRAW);
    TAVREL_REGISTERS(DestroyObj);
    TAVREL_REGISTERS(GameManager);
    TAVREL_REGISTERS(InvokeDelay);
    TAVREL_REGISTERS(JedNahoru);
    TAVREL_REGISTERS(JedNahoru2);
    TAVREL_REGISTERS(LabelTranslation);
    TAVREL_REGISTERS(ProgressManager);
    TAVREL_REGISTERS(QuitApk);
    TAVREL_REGISTERS(RestCommunication);
    TAVREL_REGISTERS(SceneFader);
    TAVREL_REGISTERS(SceneFaderIN);
    TAVREL_REGISTERS(SceneSwitch);
    TAVREL_REGISTERS(StopAnmiation);
    TAVREL_REGISTERS(TestUI);
    TAVREL_REGISTERS(TileGameScore);
    TAVREL_REGISTERS(TimeCheckSystem);
    TAVREL_REGISTERS(TrainingGuide);
    TAVREL_REGISTERS(VymenPanaky);
}

} // namespace tavrel
