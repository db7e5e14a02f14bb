/*
 * Registers the palette's font and background colours, a pair for each selection state, so that
 * scene data can set them.
 */
#include "ui/ButtonsColorPalette.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(ButtonsColorPalette) {
    using namespace ui;
    registry.Record<ButtonsColorPalette>("ButtonsColorPalette")
        .TAVREL_FIELD(SelectedFontColor)
        .TAVREL_FIELD(SelectedBGColor)
        .TAVREL_FIELD(UnselectedFontColor)
        .TAVREL_FIELD(UnselectedBGColor);
}

} // namespace tavrel
