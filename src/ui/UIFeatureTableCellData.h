#pragma once
// One row of a feature table: icon, label, what touching it does, and whether it is selected.
#include "platform/assets/Sprite.h"
#include "platform/core/EventList.h"

#include <string>

namespace tavrel {

struct UIFeatureTableCellData {
    SpriteRef _iconSprite;
    std::string _labelText;
    EventList onClick;
    bool isSelected = false;

    const SpriteRef& sprite() const { return _iconSprite; }
    const std::string& text() const { return _labelText; }
};

} // namespace tavrel
