#pragma once
// Holds a button and the movement it stands for. The identifier and flags are for the scene data;
// the button's own bindings do the work.
#include "platform/core/Component.h"

#include <string>

namespace tavrel {

class NewBedsController;
class UIButton;

class UIButtonController : public Component {
public:
    Ref<UIButton> _button;
    std::string _sequenceIdentifier;
    bool _reverseSequence = false;
    bool _autoToggleReverseSequence = false;

    NewBedsController* _serintoController() const;
    // Presses the button from code, as a touch would.
    void Test();
};

} // namespace tavrel
