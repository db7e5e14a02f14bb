#pragma once
// One button of the tablet's main column: its label, icon, rounded background and selection flag.
// The background's colours come from its colour visual (interaction states), not from a palette.
#include "platform/core/Component.h"
#include "ui/ButtonData.h"
#include "ui/ButtonRoundedCorners.h"
#include "ui/ButtonsColorPalette.h"

namespace tavrel {
class TextLabel;
class SpriteRenderer;
class RoundedBoxVisual;
class PokeButtonColorVisual;
} // namespace tavrel

namespace tavrel::ui {

class ButtonTablet : public Component {
public:
    bool _isSelected = false;
    Ref<TextLabel> _text;
    Ref<SpriteRenderer> _icon;
    Ref<RoundedBoxVisual> _bgProperty;
    Ref<PokeButtonColorVisual> _bgColorVisual;

    static constexpr float kCornerRadius = 0.3f;

    // Label and icon from `data`; corners rounded by `corners`.
    void SetButton(const ButtonData& data, ButtonRoundedCorners corners);
    // Deliberately nothing: the colour visual owns the background and the label keeps its colour.
    void SetColor(const ButtonsColorPalette& colorPalette);
    void SelectButton(bool to) { _isSelected = to; }
    bool IsSelected() const { return _isSelected; }
};

} // namespace tavrel::ui
