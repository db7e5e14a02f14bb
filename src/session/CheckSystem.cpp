/*
 * Looks each frame for one watched object in the wrong state and gives up on that frame at the
 * first it finds. When none is found, control falls through to the event and then to the
 * disabling.
 */
#include "session/CheckSystem.h"

#include "platform/reflect/Reflect.h"

namespace tavrel {

void CheckSystem::Update() {
    // Starts from success, so an empty checkObjects passes at once and the event fires on the
    // first Update.
    check = true;
    if (type == CheckControl::activeInHiearchy) {
        for (const auto& watched : checkObjects) {
            // Waiting for objects to go away is a natural use, so a destroyed one is simply inactive.
            const GameObject* object = watched.get();
            const bool active = object && object->activeInHierarchy();
            // With False, a destroyed object passes because active is false for it; with True, the
            // same object blocks the event for good.
            const bool fails =
                (checkStatus == boolean::True && !active) || (checkStatus == boolean::False && active);
            if (fails) {
                check = false;
                return;
            }
        }
    }
    afterSucces.Invoke();
    if (auto* first = GetComponent<CheckSystem>()) first->set_enabled(false);
}

TAVREL_REGISTER(CheckSystem) {
    registry.Enum<CheckSystem::CheckControl>(
        "CheckSystem.CheckControl", {{"activeInHiearchy", CheckSystem::CheckControl::activeInHiearchy}});
    registry.Enum<CheckSystem::boolean>("CheckSystem.boolean", {{"True", CheckSystem::boolean::True},
                                                                {"False", CheckSystem::boolean::False}});
    registry.Component<CheckSystem>("CheckSystem")
        .Summary("Fires afterSucces once, when the watched objects are all active (or all inactive)")
        .TAVREL_FIELD(type)
        .TAVREL_FIELD(checkStatus)
        .TAVREL_FIELD(checkObjects)
        .TAVREL_FIELD(afterSucces)
        .TAVREL_FIELD(check);
}

} // namespace tavrel
