/*
 * Registers the 250-frame lift; the summary repeats the header's frame count by hand, so change
 * both together.
 */
#include "session/JedNahoru.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(JedNahoru) {
    RegisterFrameLift<JedNahoru>(registry, "JedNahoru", "Lifts its object 0.0008 m a frame for 250 frames");
}

} // namespace tavrel
