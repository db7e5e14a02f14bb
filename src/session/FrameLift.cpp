/*
 * Registers the lift types with their fields; the lifting itself is done by Update in the header.
 */
#include "session/FrameLift.h"

#include "platform/reflect/Reflect.h"
#include "session/JedNahoru.h"
#include "session/JedNahoru2.h"

namespace tavrel {

template <class T>
void RegisterFrameLift(Registry& registry, const std::string& name, const std::string& summary) {
    registry.Component<T>(name).Summary(summary).TAVREL_FIELD(tempPos).TAVREL_FIELD(i);
}

// The template's body is visible only here, so another lift type needs its own line.
template void RegisterFrameLift<JedNahoru>(Registry&, const std::string&, const std::string&);
template void RegisterFrameLift<JedNahoru2>(Registry&, const std::string&, const std::string&);

} // namespace tavrel
