#pragma once
// A two-image touch button. A touch shows `_imageOn` and fires once; it is latched until the finger
// leaves the proximity volume, which shows `_imageOff` again and fires `onTouchOut`. Approach and
// withdrawal fade `_imageOff` between its normal and proximity colours.
#include "platform/math/Math.h"
#include "ui/UIButton.h"

namespace tavrel {

class Image;

class UIPanelButton : public UIButton {
public:
    Ref<Image> _imageOff;
    Ref<Image> _imageOn;
    Color _normalColor{1, 1, 1, 1};
    Color _aproximityColor{0.8f, 0.9f, 1, 1};

    virtual void OnTouchEnter();
    void OnTouchLeave() {}
    void OnAproximityEnter();
    void OnAproximityLeave();
    void ResetState() { _isTouchProtected = false; }

    void Start() override;
};

} // namespace tavrel
