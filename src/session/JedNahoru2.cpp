#include "session/JedNahoru2.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void JedNahoru2::Update() {
    if (i >= 350) return;
    tempPos = transform().position();
    tempPos.y += 0.0008f;
    transform().set_position(tempPos);
    ++i;
}

TAVREL_REGISTER(JedNahoru2) {
    registry.Component<JedNahoru2>("JedNahoru2")
        .Summary("Lifts its object 0.0008 m a frame for 350 frames")
        .Field("tempPos", &JedNahoru2::tempPos)
        .Field("i", &JedNahoru2::i);
}

} // namespace tavrel
