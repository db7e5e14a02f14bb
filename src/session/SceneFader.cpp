/*
 * Registers SceneFader through the RegisterFader template, which SceneFaderIN goes through as
 * well.
 */
#include "session/SceneFader.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(SceneFader) {
    RegisterFader<SceneFader>(registry, "SceneFader", "Fades the view from dark to clear when switched on");
}

} // namespace tavrel
