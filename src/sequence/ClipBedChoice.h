#pragma once
// Puts a clip-driven bed on show beside the catalogue's slider-driven ones: showing it hides the
// other beds and their tablet screens and opens its own screen; it gives way by itself as soon as
// another bed is shown, and its screen steps aside while the bed chooser is open.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace tavrel {

class ClipBedChoice : public Component {
public:
    Ref<GameObject> _model;
    Ref<GameObject> _screen;
    std::vector<Ref<GameObject>> _otherModels;
    std::vector<Ref<GameObject>> _otherScreens;
    Ref<GameObject> _chooser;

    void Show();
    void Hide();
    bool shown() const { return shown_; }

    void LateUpdate() override;

private:
    bool shown_ = false;
};

} // namespace tavrel
