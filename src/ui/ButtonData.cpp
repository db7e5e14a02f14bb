#include "ui/ButtonData.h"

#include "platform/reflect/Reflect.h"

namespace tavrel::ui {

TAVREL_REGISTER(ButtonData) {
    registry.Record<ButtonData>("ButtonData")
        .Field("Icon", &ButtonData::Icon)
        .Field("ButtonName", &ButtonData::ButtonName)
        .Field("OnClick", &ButtonData::OnClick)
        .Field("OnDeselect", &ButtonData::OnDeselect);
}

} // namespace tavrel::ui
