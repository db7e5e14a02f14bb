/*
 * Takes an object from trigger contact to a settled pose and lets it go again. Entry runs
 * OnTriggerEnter, CheckCanSnap and Snapping, which makes the object a child of the zone and starts
 * the glide routine; leaving the volume runs OnTriggerExit and Unsnap. The steps share flags kept
 * on the grabbable. The handlers record in viditelnost whether the ghost is wanted, and Update
 * applies it on each frame.
 */
#include "interaction/SnapDropZone.h"

#include "interaction/MyGrabbableObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <stdexcept>

namespace tavrel {

namespace {
constexpr const char* kGhostName = "HighLight";

void MakeKinematic(GameObject& object) {
    if (auto* body = object.GetComponent<Rigidbody>()) body->isKinematic = true;
}

// An axis of zero scale has no size to divide out: that axis keeps the object's own scale.
Vector3 DivideScale(const Vector3& scale, const Vector3& by) {
    // For example, {2, 2, 2} divided by {4, 0, 1} gives {0.5, 2, 2}.
    Vector3 result = scale;
    for (glm::length_t i = 0; i < 3; ++i)
        if (by[i] != 0) result[i] = scale[i] / by[i];
    return result;
}

// Blends the components, then rescales to unit length. For unit inputs the sign flip keeps the dot
// product at zero or above, so the blend cannot shrink to nothing on the way and normalize has a
// length to divide by.
Quaternion Nlerp(const Quaternion& from, Quaternion to, float t) {
    if (glm::dot(from, to) < 0) to = -to; // the short way round
    return glm::normalize(Quaternion(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                                     from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}
} // namespace

Transform* SnapDropZone::Ghost() const {
    return transform().Find(kGhostName);
}

bool SnapDropZone::Matches(const GameObject& object) const {
    return snapChoose == SnapChooses::Tag ? object.CompareTag(identification)
                                          : object.name() == identification;
}

void SnapDropZone::Update() {
    CheckVisibility();
}

// With showAlwaysHighlight the ghost is left as Snapping and Unsnap set it; otherwise viditelnost
// overrides their direct SetActive calls at the next Update.
void SnapDropZone::CheckVisibility() {
    Transform* ghost = Ghost();
    if (ghost && !showAlwaysHighlight) ghost->gameObject().SetActive(viditelnost);
}

void SnapDropZone::OnTriggerEnter(Collider& other) {
    auto* grabbable = other.gameObject().GetComponent<MyGrabbableObject>();
    if (grabbable && Matches(other.gameObject())) CheckCanSnap(*grabbable);
}

void SnapDropZone::CheckCanSnap(MyGrabbableObject& grabbable) {
    Transform* ghost = Ghost();
    GameObject& object = grabbable.gameObject();
    grabbable.canSnapToSnapzone = false;
    if (!grabbable.snapZone && (autoSnap || !grabbable.isSnapped)) {
        object.transform().SetParent(nullptr, true);
        // Set before Snapping, so listeners of onSnap already see the object as taken, and a
        // repeated entry does not snap it twice.
        grabbable.snapZone = true;
        Snapping(object);
    }
    // Looked up after the snap above, so an object that has just been taken does not bring its
    // ghost back over itself.
    const bool oneHereAlready = transform().Find(object.name()) != nullptr;
    if (!showAlwaysHighlight && ghost && !ghost->gameObject().activeSelf() && !oneHereAlready)
        viditelnost = true;
}

void SnapDropZone::Snapping(GameObject& object) {
    if (deleteSnappedObject) {
        object.scene().Destroy(object);
        return;
    }
    Transform* ghost = Ghost();
    if (!ghost) throw std::runtime_error("a snap zone needs a child named \"HighLight\" to snap into");
    if (auto* grabbable = object.GetComponent<MyGrabbableObject>()) grabbable->wasSnapped = true;
    // Ghost and object end up under the same parent, so the ghost's local scale serves the object
    // unchanged.
    const Vector3 endScale = ghost->localScale();
    ghost->gameObject().SetActive(false);
    // Must precede the routine, which gives up as soon as the object's parent is not this zone.
    object.transform().SetParent(&transform(), true);
    StartRoutine(UpdateTransformDimensions(&object, ghost, endScale, snapDuration),
                 "UpdateTransformDimensions");
    viditelnost = false;
    // Fires as the glide starts, not when the object has arrived.
    onSnap.Invoke();
}

Routine SnapDropZone::UpdateTransformDimensions(Ref<GameObject> object, Ref<Transform> ghost,
                                                Vector3 endScale, float duration) {
    Transform& moving = object->transform();
    const Vector3 startPosition = moving.position();
    const Quaternion startRotation = moving.rotation();
    const Vector3 startScale = DivideScale(moving.localScale(), transform().localScale());
    MakeKinematic(*object);
    float elapsed = 0;
    while (elapsed <= duration) {
        // Grabbed out of the zone (or gone): the hand has it now.
        if (!object.get() || moving.parent() != &transform()) co_return;
        elapsed += clock().deltaTime();
        // The last step may overshoot: with duration 1, an elapsed of 1.1 is clamped to t = 1.
        // With duration 0 the first pass already uses t = 1.
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // The ghost's pose is read anew on each pass, so the glide still lands on it when the zone
        // moves.
        moving.set_position(glm::mix(startPosition, ghost->position(), t));
        moving.set_rotation(Nlerp(startRotation, ghost->rotation(), t));
        moving.set_localScale(glm::mix(startScale, endScale, t));
        co_await NextFrame{};
    }
    // The last wait gave others a frame to take the object, so the check is repeated before the
    // final write.
    if (!object.get() || moving.parent() != &transform()) co_return;
    moving.set_position(ghost->position());
    moving.set_rotation(ghost->rotation());
    moving.set_localScale(endScale);
    MakeKinematic(*object);
}

void SnapDropZone::OnTriggerExit(Collider& other) {
    Transform* ghost = Ghost();
    GameObject& object = other.gameObject();
    auto* grabbable = object.GetComponent<MyGrabbableObject>();
    if (!grabbable) return;
    grabbable->canSnapToSnapzone = true;
    if (snapChoose == SnapChooses::Tag ? object.CompareTag(identification)
                                       : (object.name() == identification && ghost))
        Unsnap(*grabbable, ghost);
}

void SnapDropZone::Unsnap(MyGrabbableObject& grabbable, Transform* ghost) {
    // Snapping sets wasSnapped and this branch clears it, so one snap does not fire unSnap twice,
    // and an object that just passed through does not fire it.
    if (!grabbable.snapZone && grabbable.isSnapped && grabbable.wasSnapped) {
        grabbable.snapZone = false;
        grabbable.wasSnapped = false;
        if (ghost) ghost->gameObject().SetActive(true);
        unSnap.Invoke();
    }
    if (ghost && ghost->gameObject().activeSelf() && viditelnost) viditelnost = false;
}

TAVREL_REGISTER(SnapDropZone) {
    using Z = SnapDropZone;
    registry.Enum<Z::SnapChooses>("SnapDropZone.SnapChooses",
                                  {{"Tag", Z::SnapChooses::Tag}, {"Name", Z::SnapChooses::Name}});
    registry.Component<Z>("SnapDropZone")
        .Summary("Takes matching grabbable objects into the pose of its HighLight child")
        .TAVREL_FIELD(highlightObjectPrefab)
        .TAVREL_FIELD(snapChoose)
        .TAVREL_FIELD(identification)
        .TAVREL_FIELD(showAlwaysHighlight)
        .TAVREL_FIELD(autoSnap)
        .TAVREL_FIELD(snapDuration)
        .TAVREL_FIELD(deleteSnappedObject)
        .TAVREL_FIELD(onSnap)
        .TAVREL_FIELD(unSnap)
        .TAVREL_FIELD(viditelnost)
        .Method("CheckVisibility", &Z::CheckVisibility)
        .Validate([](const Z& zone, ReadContext& context) {
            // Reports while the data is read what would make Snapping throw later; a deleting zone
            // returns before it needs the ghost.
            if (!zone.deleteSnappedObject && !zone.transform().Find(kGhostName))
                context.Error("a snap zone needs a child named \"HighLight\": the pose objects glide into");
        });
}

} // namespace tavrel
