#include "ui/UIModificationsController.h"

#include "platform/reflect/Reflect.h"
#include "ui/ShowroomAccess.h"
#include "ui/UIFeatureTable.h"

namespace tavrel {

NewBedsController* UIModificationsController::_serintoController() const {
    return CurrentShowroomBed();
}

TAVREL_REGISTER(UIModificationsController) {
    registry.Record<UIModificationsController::Modification>("UIModificationsController.Modification")
        .Field("group", &UIModificationsController::Modification::group)
        .Field("element", &UIModificationsController::Modification::element);
    registry.Component<UIModificationsController>("UIModificationsController")
        .Summary("The modifications table and its group and element names")
        .Field("_table", &UIModificationsController::_table)
        .Field("_modifications", &UIModificationsController::_modifications);
}

} // namespace tavrel
