// What ui registers: one line per type, after the modules it builds on (cmake/Modules.cmake).
// Each type's registration is beside its class, in TAVREL_REGISTER(Type) { ... }; a type without
// its line here is unknown to scene files, and the RegistrationLists test names it.
#include "ui/Module.h"

#include "platform/anim/Module.h"
#include "platform/audio/Module.h"
#include "showroom/Module.h"

namespace tavrel {

void RegisterUiModule(Registry& registry) {
    if (!registry.EnterModule("ui")) return;
    RegisterShowroomModule(registry);
    RegisterAudioModule(registry);
    RegisterAnimModule(registry);

    TAVREL_REGISTERS(ButtonData);
    TAVREL_REGISTERS(ButtonRoundedCorners);
    TAVREL_REGISTERS(ButtonTablet);
    TAVREL_REGISTERS(ButtonsColorPalette);
    TAVREL_REGISTERS(HandMenuGestures);
    TAVREL_REGISTERS(MainControlPanel);
    TAVREL_REGISTERS(NewTablet);
    TAVREL_REGISTERS(OnboardingPanel);
    TAVREL_REGISTERS(OpenableWindow);
    TAVREL_REGISTERS(TabletController);
    TAVREL_REGISTERS(TabletLookAtPlayer);
    TAVREL_REGISTERS(TabletScreensController);
    TAVREL_REGISTERS(UIBedPanels);
    TAVREL_REGISTERS(UIButton);
    TAVREL_REGISTERS(UIButtonController);
    TAVREL_REGISTERS(UICellButton);
    TAVREL_REGISTERS(UICollider);
    TAVREL_REGISTERS(UIController);
    TAVREL_REGISTERS(UICorviaXPanel);
    TAVREL_REGISTERS(UIDashboardButton);
    TAVREL_REGISTERS(UIDashboardController);
    TAVREL_REGISTERS(UIDualButton);
    TAVREL_REGISTERS(UIDualButtonController);
    TAVREL_REGISTERS(UIFeatureTable);
    TAVREL_REGISTERS(UIFeatureTableCellView);
    TAVREL_REGISTERS(UIFeaturesPanel);
    TAVREL_REGISTERS(UIKeyFeaturesController);
    TAVREL_REGISTERS(UIModalMessage);
    TAVREL_REGISTERS(UIModificationsController);
    TAVREL_REGISTERS(UIOnboardingController);
    TAVREL_REGISTERS(UIOnboardingPanel);
    TAVREL_REGISTERS(UIPanelButton);
    TAVREL_REGISTERS(UISolutionsController);
    TAVREL_REGISTERS(UIStandalonePanel);
    TAVREL_REGISTERS(VideoPlayerPanel);
}

} // namespace tavrel
