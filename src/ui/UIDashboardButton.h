#pragma once
// The hand menu's touch button. It colours its background and icon by the first state that holds:
// selected, touching, in proximity, normal; each change fades from the current colours. A touch
// fires `onTouchIn` once per approach (unless `_disableTouchProtection`); every exit from the touch
// volume fires `onTouchOut`.
#include "platform/math/Math.h"
#include "ui/UIButton.h"

namespace tavrel {

class Image;
class TextLabel;

class UIDashboardButton : public UIButton {
public:
    Ref<Image> _imageBackground;
    Ref<Image> _imageForeground;
    Ref<TextLabel> _text;
    Color _foregroundNormalColor{0.85f, 0.88f, 0.92f, 1};
    Color _foregroundAproximityColor{1, 1, 1, 1};
    Color _foregroundTouchColor{1, 1, 1, 1};
    Color _foregroundSelectedColor{1, 1, 1, 1};
    Color _backgroundNormalColor{0.16f, 0.18f, 0.22f, 1};
    Color _backgroundAproximityColor{0.24f, 0.28f, 0.35f, 1};
    Color _backgroundTouchColor{0.1f, 0.45f, 0.75f, 1};
    Color _backgroundSelectedColor{0.05f, 0.55f, 0.9f, 1};
    bool _isInAproximity = false;
    bool _isSelected = false;
    bool _isTouching = false;

    bool isSelected() const { return _isSelected; }
    void set_isSelected(bool selected);
    Image* foregroundImage() const;
    TextLabel* text() const;

    virtual void OnTouchEnter();
    void OnTouchLeave();
    // Scene files bind these two by these exact spellings: do not correct them.
    void OnAproximityEnter();
    void OnAproximyLeave();
    virtual void SetupColor();
    void RestoreColor() { SetupColor(); }
    void ResetState();
    void ForceTouchProtected() { _isTouchProtected = true; }

    void Start() override;

protected:
    // The state's pair of colours (among the four given) and the fade time toward them.
    struct ColorPick {
        int state; // 0 selected, 1 touching, 2 in proximity, 3 normal
        float duration;
    };
    ColorPick PickState() const;
};

} // namespace tavrel
