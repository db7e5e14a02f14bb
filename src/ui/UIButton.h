#pragma once
// Base of the touch buttons: a small touch volume that presses and a larger proximity volume that
// highlights and re-arms. `onTouchIn` / `onTouchOut` carry the button to code; the scene data binds
// its calls under the same names (`touchInCalls`, `touchOutCalls`), run right after.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "ui/UICollider.h"

namespace tavrel {

class UIButton : public Component {
public:
    Ref<UICollider> _touchCollider;
    Ref<UICollider> _aproximityCollider;
    float _toSelectedDuration = 0.15f;
    float _toAproximityDuration = 0.15f;
    bool _disableTouchProtection = false;
    bool _isTouchProtected = false;
    int idx = 0;
    Callback<UIButton&> onTouchIn;
    Callback<UIButton&> onTouchOut;
    EventList touchInCalls;
    EventList touchOutCalls;

    void FireTouchIn();
    void FireTouchOut();

    void OnDestroy() override;

protected:
    // Listens to both volumes; undone on destruction.
    void SubscribeVolumes(std::function<void()> touchEnter, std::function<void()> touchLeave,
                          std::function<void()> aproximityEnter, std::function<void()> aproximityLeave);

private:
    UIColliderSubscription touch_;
    UIColliderSubscription aproximity_;
};

} // namespace tavrel
