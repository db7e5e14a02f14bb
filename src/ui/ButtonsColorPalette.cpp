#include "ui/ButtonsColorPalette.h"

#include "platform/reflect/Reflect.h"

namespace tavrel::ui {

TAVREL_REGISTER(ButtonsColorPalette) {
    registry.Record<ButtonsColorPalette>("ButtonsColorPalette")
        .TAVREL_FIELD(SelectedFontColor)
        .TAVREL_FIELD(SelectedBGColor)
        .TAVREL_FIELD(UnselectedFontColor)
        .TAVREL_FIELD(UnselectedBGColor);
}

} // namespace tavrel::ui
