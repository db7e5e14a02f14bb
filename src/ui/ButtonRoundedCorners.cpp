#include "ui/ButtonRoundedCorners.h"

#include "platform/reflect/Reflect.h"

namespace tavrel::ui {

TAVREL_REGISTER(ButtonRoundedCorners) {
    registry.Enum<ButtonRoundedCorners>("ButtonRoundedCorners", {{"TOP", ButtonRoundedCorners::TOP},
                                                                 {"DOWN", ButtonRoundedCorners::DOWN},
                                                                 {"LEFT", ButtonRoundedCorners::LEFT},
                                                                 {"RIGHT", ButtonRoundedCorners::RIGHT},
                                                                 {"NONE", ButtonRoundedCorners::NONE}});
}

} // namespace tavrel::ui
