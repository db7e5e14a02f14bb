/*
 * Registers one layer number under two names: the field _activeLayer and the property activeLayer
 * both read and write the same integer.
 */
#include "interaction/FingerTip.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(FingerTip) {
    registry.Component<FingerTip>("FingerTip")
        .Summary("Carries a layer number for scene use")
        .Field("_activeLayer", &FingerTip::_activeLayer)
        .Property("activeLayer", &FingerTip::activeLayer, &FingerTip::set_activeLayer);
}

} // namespace tavrel
