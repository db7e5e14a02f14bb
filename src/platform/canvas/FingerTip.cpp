#include "platform/canvas/FingerTip.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(FingerTip) {
    registry.Component<FingerTip>("FingerTip")
        .Summary("The panel-pressing fingertip and the lowest UI layer that answers it")
        .TAVREL_FIELD(_activeLayer)
        .Property("activeLayer", &FingerTip::activeLayer, &FingerTip::set_activeLayer)
        .Method("set_activeLayer", &FingerTip::set_activeLayer);
}

} // namespace tavrel
