/*
 * Maps the corner choices to the names that scene data spells them with.
 */
#include "ui/ButtonRoundedCorners.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(ButtonRoundedCorners) {
    using namespace ui;
    // Renaming a string here breaks scene data that uses it; a new enumerator needs an entry here
    // and a case in ButtonTablet::SetButton.
    registry.Enum<ButtonRoundedCorners>("ButtonRoundedCorners", {{"TOP", ButtonRoundedCorners::TOP},
                                                                 {"DOWN", ButtonRoundedCorners::DOWN},
                                                                 {"LEFT", ButtonRoundedCorners::LEFT},
                                                                 {"RIGHT", ButtonRoundedCorners::RIGHT},
                                                                 {"NONE", ButtonRoundedCorners::NONE}});
}

} // namespace tavrel
