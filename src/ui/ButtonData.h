#pragma once
// What one button of the tablet's main column shows and does.
#include "platform/assets/Sprite.h"
#include "platform/core/EventList.h"

#include <string>

namespace tavrel::ui {

struct ButtonData {
    SpriteRef Icon;
    std::string ButtonName;
    EventList OnClick;    // when the press selects the button
    EventList OnDeselect; // when the button stops being selected
};

} // namespace tavrel::ui
