#pragma once
// Holds a two-sided button and the movement and flag it stands for, for the scene data.
#include "platform/core/Component.h"

#include <string>

namespace tavrel {

class NewBedsController;
class UIDualButton;

class UIDualButtonController : public Component {
public:
    Ref<UIDualButton> _dualButton;
    std::string _flagName;
    std::string _eventOnName;
    std::string _sequenceIdentifier;
    bool _reverseSequence = false;

    NewBedsController* _serintoController() const;
};

} // namespace tavrel
