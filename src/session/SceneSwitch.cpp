#include "session/SceneSwitch.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void SceneSwitch::Update() {
    if (Input::GetKeyDown(KeyCode::Alpha1)) SceneManager::LoadScene("Structure_01");
    if (Input::GetKeyDown(KeyCode::Alpha2)) SceneManager::LoadScene("Structure_02");
    if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
}

TAVREL_REGISTER(SceneSwitch) {
    registry.Component<SceneSwitch>("SceneSwitch")
        .Summary("Keys 1 and 2 load Structure_01 and Structure_02; Escape quits");
}

} // namespace tavrel
