#include "session/JedNahoru.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void JedNahoru::Update() {
    if (i >= 250) return;
    tempPos = transform().position();
    tempPos.y += 0.0008f;
    transform().set_position(tempPos);
    ++i;
}

TAVREL_REGISTER(JedNahoru) {
    registry.Component<JedNahoru>("JedNahoru")
        .Summary("Lifts its object 0.0008 m a frame for 250 frames")
        .Field("tempPos", &JedNahoru::tempPos)
        .Field("i", &JedNahoru::i);
}

} // namespace tavrel
