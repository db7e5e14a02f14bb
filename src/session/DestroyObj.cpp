/*
 * Passes this component's object to the scene it belongs to for destruction, and registers that
 * call under a name.
 */
#include "session/DestroyObj.h"

#include "platform/core/Scene.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void DestroyObj::ZnicitObj() {
    gameObject().scene().Destroy(gameObject());
}

TAVREL_REGISTER(DestroyObj) {
    registry.Component<DestroyObj>("DestroyObj")
        .Summary("ZnicitObj destroys its own object")
        .Method("ZnicitObj", &DestroyObj::ZnicitObj);
}

} // namespace tavrel
