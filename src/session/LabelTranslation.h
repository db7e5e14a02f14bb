#pragma once
// The English text of a label whose scene data is Czech: in an English session (`lang` "en-US")
// the TextLabel on the same object shows `en` from the start (an empty `en` leaves it as it is).
#include "platform/core/Component.h"

#include <string>

namespace tavrel {

class LabelTranslation : public Component {
public:
    std::string en;

    void Awake() override;
};

} // namespace tavrel
