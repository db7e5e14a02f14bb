/*
 * Puts a button's data on its visuals: SetButton writes the label, icon and corner radii through
 * the component's references, so those three must be set before it is called. Selection is only a
 * flag here; changing it alters nothing on screen by itself.
 */
#include "ui/ButtonTablet.h"

#include "platform/canvas/PokeButtonColorVisual.h"
#include "platform/canvas/RoundedBoxVisual.h"
#include "platform/canvas/SpriteRenderer.h"
#include "platform/canvas/TextLabel.h"
#include "platform/reflect/Reflect.h"

namespace tavrel::ui {

void ButtonTablet::SetButton(const ButtonData& data, ButtonRoundedCorners corners) {
    _text->SetText(data.ButtonName);
    _icon->set_sprite(data.Icon);
    const float r = kCornerRadius;
    RoundedBoxVisual& bg = *_bgProperty;
    // The radii run top left, top right, bottom left, bottom right: TOP fills the first two, LEFT
    // the first and third, giving 0.3, 0, 0.3, 0.
    switch (corners) {
    case ButtonRoundedCorners::TOP:
        bg.SetRadii(r, r, 0, 0);
        break;
    case ButtonRoundedCorners::DOWN:
        bg.SetRadii(0, 0, r, r);
        break;
    case ButtonRoundedCorners::LEFT:
        bg.SetRadii(r, 0, r, 0);
        break;
    case ButtonRoundedCorners::RIGHT:
        bg.SetRadii(0, r, 0, r);
        break;
    case ButtonRoundedCorners::NONE:
        // Zeros are written rather than skipped, so a button set up again loses the rounding it
        // had before.
        bg.SetRadii(0, 0, 0, 0);
        break;
    }
}

void ButtonTablet::SetColor(const ButtonsColorPalette& /*colorPalette*/) {}

} // namespace tavrel::ui

namespace tavrel {

TAVREL_REGISTER(ButtonTablet) {
    using namespace ui;
    registry.Component<ButtonTablet>("ButtonTablet")
        .Summary("Button of the tablet's main column")
        .TAVREL_FIELD(_isSelected)
        .TAVREL_FIELD(_text)
        .TAVREL_FIELD(_icon)
        .TAVREL_FIELD(_bgProperty)
        .TAVREL_FIELD(_bgColorVisual)
        .Property("IsSelected", &ButtonTablet::IsSelected)
        .Method("SelectButton", &ButtonTablet::SelectButton)
        .Method("SetColor", &ButtonTablet::SetColor);
}

} // namespace tavrel
