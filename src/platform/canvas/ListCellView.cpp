/*
 * Registers ListCellView with the reflection registry, exposing its dataIndex as a field.
 */
#include "platform/canvas/ListCellView.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(ListCellView) {
    registry.Component<ListCellView>("ListCellView")
        .Summary("A row view of a recycling list")
        .TAVREL_FIELD(dataIndex);
}

} // namespace tavrel
