/*
 * Registers SceneFaderIN through RegisterFader, as SceneFader does, with its own name and summary.
 */
#include "session/SceneFaderIN.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(SceneFaderIN) {
    RegisterFader<SceneFaderIN>(registry, "SceneFaderIN",
                                "Fades the view from clear to dark when switched on");
}

} // namespace tavrel
