/*
 * Registers the 350-frame lift, a type of its own because the frame count is a template argument.
 */
#include "session/JedNahoru2.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

TAVREL_REGISTER(JedNahoru2) {
    RegisterFrameLift<JedNahoru2>(registry, "JedNahoru2", "Lifts its object 0.0008 m a frame for 350 frames");
}

} // namespace tavrel
