/*
 * Registers the button record's icon, name and two event lists so that scene data can fill them.
 */
#include "ui/ButtonData.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(ButtonData) {
    using namespace ui;
    registry.Record<ButtonData>("ButtonData")
        .TAVREL_FIELD(Icon)
        .TAVREL_FIELD(ButtonName)
        .TAVREL_FIELD(OnClick)
        .TAVREL_FIELD(OnDeselect);
}

} // namespace tavrel
