/*
 * Registers the base part type, which adds no fields of its own.
 */
#include "showroom/MovablePart.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(MovablePart) {
    registry.Component<MovablePart>("MovablePart").Summary("A bed part re-aimed after its movement's bones");
}

} // namespace tavrel
