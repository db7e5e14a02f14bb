/*
 * Registers the table reference and the group and element name pairs with reflection. The bed is
 * looked up on every call, so a caller gets the one current at that moment and no pointer is kept
 * here.
 */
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
        .TAVREL_FIELD(group)
        .TAVREL_FIELD(element);
    registry.Component<UIModificationsController>("UIModificationsController")
        .Summary("The modifications table and its group and element names")
        .TAVREL_FIELD(_table)
        .TAVREL_FIELD(_modifications);
}

} // namespace tavrel
