/*
 * Polls three keys in each update and turns them into requests to the runtime.
 */
#include "session/SceneSwitch.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void SceneSwitch::Update() {
    // The checks are independent: keys that go down in the same frame each make their request, in
    // this order.
    if (input().GetKeyDown(KeyCode::Alpha1)) runtime().RequestSceneLoad("Structure_01");
    if (input().GetKeyDown(KeyCode::Alpha2)) runtime().RequestSceneLoad("Structure_02");
    if (input().GetKeyDown(KeyCode::Escape)) runtime().RequestQuit();
}

TAVREL_REGISTER(SceneSwitch) {
    registry.Component<SceneSwitch>("SceneSwitch")
        .Summary("Keys 1 and 2 load Structure_01 and Structure_02; Escape quits");
}

} // namespace tavrel
