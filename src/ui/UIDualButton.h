#pragma once
// A button with two touch sides. As a toggle (`_isToggle`) it shows the side pressed last and
// answers every touch, firing `onReleased` as the finger leaves a side. As a momentary rocker it
// answers one side per approach and returns to neutral, firing `onReleased`, when the finger leaves
// the proximity volume: the hold-to-move gesture.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/math/Math.h"
#include "ui/UICollider.h"

namespace tavrel {

class Image;

class UIDualButton : public Component {
public:
    Ref<UICollider> _touchSideACollider;
    Ref<UICollider> _touchSideBCollider;
    Ref<UICollider> _aproximityCollider;
    Ref<Image> _imageNeutral;
    Ref<Image> _imageSideA;
    Ref<Image> _imageSideB;
    Color _normalColor{1, 1, 1, 1};
    Color _aproximityColor{0.8f, 0.9f, 1, 1};
    float _toAproximityDuration = 0.15f;
    bool _isToggle = false;
    bool _isTouchProtected = false;
    EventList onSideAPressed;
    EventList onSideBPressed;
    EventList onReleased;

    // Shows `except` and hides the other two images.
    void HideAllImages(const Ref<Image>& except);
    void ResetButton();
    void OnTouchSideAEnter();
    void OnTouchSideBEnter();
    void OnTouchSideLeave();
    void OnAproximityEnter();
    void OnAproximityLeave();

    void Start() override;
    void OnDestroy() override;

private:
    void Press(const Ref<Image>& image, const EventList& pressed);

    UIColliderSubscription sideA_, sideB_, aproximity_;
};

} // namespace tavrel
