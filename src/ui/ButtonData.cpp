#include "ui/ButtonData.h"

#include "platform/reflect/Reflect.h"

namespace tavrel::ui {

TAVREL_REGISTER(ButtonData) {
    registry.Record<ButtonData>("ButtonData")
        .TAVREL_FIELD(Icon)
        .TAVREL_FIELD(ButtonName)
        .TAVREL_FIELD(OnClick)
        .TAVREL_FIELD(OnDeselect);
}

} // namespace tavrel::ui
