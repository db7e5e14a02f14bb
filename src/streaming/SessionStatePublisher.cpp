/*
 * Builds a JSON snapshot of the session on each LateUpdate and publishes it through CastState,
 * replacing the previous one. Start gathers the objects to watch once, and StateJson reads their
 * current state, using null where there is no step, gaze target or hand target. StateJson also
 * moves the step timer, held in stepIndex_ and stepStartedAt_, so it is not a pure query.
 */
#include "streaming/SessionStatePublisher.h"

#include "interaction/EyeCast.h"
#include "interaction/MyGrabbableObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Reflect.h"
#include "session/ProgressManager.h"
#include "streaming/CastState.h"

#include <cmath>

namespace tavrel {
namespace {

// "Rig/RightHand/Index": how scenes and scenarios name objects.
Json PathOf(const GameObject* object) {
    // A null object becomes JSON null, not an empty string.
    if (!object) return nullptr;
    std::string path = object->name();
    // Climbs to the root, putting each parent's name in front.
    for (const GameObject* parent = object->parent(); parent; parent = parent->parent())
        path = parent->name() + "/" + path;
    return path;
}

} // namespace

void SessionStatePublisher::Start() {
    const Scene& scene = gameObject().scene();
    // A reference already set is kept; the scene search only fills an empty one.
    if (!Progress) Progress = scene.FindObjectOfType<ProgressManager>();
    if (!Gaze) Gaze = scene.FindObjectOfType<EyeCast>();
    // The list is taken once, so grabbables added to the scene later are not reported.
    for (MyGrabbableObject* grabbable : scene.FindObjectsOfType<MyGrabbableObject>(true))
        grabbables_.emplace_back(grabbable);
}

void SessionStatePublisher::LateUpdate() {
    runtime().context().Service<CastState>().Publish(StateJson());
}

std::string SessionStatePublisher::StateJson() {
    Json state = {{"scene", gameObject().scene().name()}, {"step", nullptr}};
    if (const ProgressManager* progress = Progress.get()) {
        const int count = static_cast<int>(progress->progress.size());
        // The timer restarts when a changed index is first seen here, so time in a step counts
        // from that snapshot.
        if (progress->index != stepIndex_) {
            stepIndex_ = progress->index;
            stepStartedAt_ = clock().time();
        }
        Json step = {{"index", progress->index}, {"count", count}, {"done", progress->konec}};
        // An index outside the list, such as one equal to `count`, gets an empty instruction and
        // no conditions, keeping the same keys for readers.
        if (progress->index >= 0 && progress->index < count) {
            const tavrel::Progress& current = progress->progress[static_cast<std::size_t>(progress->index)];
            step["instruction"] = current.name;
            step["conditions"] = current.bools;
        } else {
            step["instruction"] = "";
            step["conditions"] = Json::array();
        }
        // Rounds to tenths of a second: 12.34 becomes 123.4, then 123, then 12.3.
        step["timeInStep"] = std::round((clock().time() - stepStartedAt_) * 10.0) / 10.0;
        state["step"] = std::move(step);
    }
    const EyeCast* gaze = Gaze.get();
    state["gaze"] = gaze && gaze->hitTarget ? PathOf(gaze->hitTarget.get()) : Json(nullptr);
    // A touch fills a hand only while it is still null, but a held object overwrites whatever is
    // there. If the first object is touched and the second held, the second is reported; between
    // two touched ones, the first in the list wins.
    Json left = nullptr, right = nullptr;
    for (const Ref<MyGrabbableObject>& grabbable : grabbables_) {
        const MyGrabbableObject* object = grabbable.get();
        // The list outlives its objects, so an entry whose reference no longer resolves is
        // skipped.
        if (!object) continue;
        const bool heldLeft = object->HandGrabbed() == MyGrabbableObject::Hand::Left;
        const bool heldRight = object->HandGrabbed() == MyGrabbableObject::Hand::Right;
        // What a hand holds is what it is on; else what its fingertips touch.
        if (heldLeft || (left.is_null() && (object->levy_palec || object->levy_prst)))
            left = PathOf(&object->gameObject());
        if (heldRight || (right.is_null() && (object->pravy_palec || object->pravy_prst)))
            right = PathOf(&object->gameObject());
    }
    state["hands"] = {{"left", std::move(left)}, {"right", std::move(right)}};
    return state.dump();
}

TAVREL_REGISTER(SessionStatePublisher) {
    registry.Component<SessionStatePublisher>("SessionStatePublisher")
        .Summary("Publishes the training step, gaze and hand targets for the frame stream's watchers")
        .Field("Progress", &SessionStatePublisher::Progress)
        .Field("Gaze", &SessionStatePublisher::Gaze);
}

} // namespace tavrel
