#include "ui/ButtonsColorPalette.h"

#include "platform/reflect/Reflect.h"

namespace tavrel::ui {

TAVREL_REGISTER(ButtonsColorPalette) {
    registry.Record<ButtonsColorPalette>("ButtonsColorPalette")
        .Field("SelectedFontColor", &ButtonsColorPalette::SelectedFontColor)
        .Field("SelectedBGColor", &ButtonsColorPalette::SelectedBGColor)
        .Field("UnselectedFontColor", &ButtonsColorPalette::UnselectedFontColor)
        .Field("UnselectedBGColor", &ButtonsColorPalette::UnselectedBGColor);
}

} // namespace tavrel::ui
