#pragma once
// A place where an object belongs. A matching grabbable object that comes into the zone's trigger
// volume glides, over snapDuration seconds, into the pose and scale of the zone's "HighLight" child
// (the ghost) and stays there as the zone's child, kinematic, until it is grabbed out. An object that
// is held is only taken by an autoSnap zone. Grabbing the object during the glide ends the glide.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace tavrel {

class MyGrabbableObject;

class SnapDropZone : public Component {
public:
    enum class SnapChooses : std::int32_t { Tag = 0, Name = 1 };

    Ref<GameObject> highlightObjectPrefab; // the ghost's template, for scene editing only
    SnapChooses snapChoose = SnapChooses::Name;
    std::string identification;       // the tag or the object name that matches
    bool showAlwaysHighlight = true;  // false: the ghost shows only while a match waits to be snapped
    bool autoSnap = false;            // take an object even while it is held
    float snapDuration = 1;           // seconds of the glide
    bool deleteSnappedObject = false; // destroy a match instead of snapping it
    EventList onSnap;
    EventList unSnap;
    bool viditelnost = false; // whether the ghost should be visible

    void CheckCanSnap(MyGrabbableObject& grabbable);
    void Snapping(GameObject& object);
    void Unsnap(MyGrabbableObject& grabbable, Transform* ghost);
    // Glides `object` from where it is into the ghost's world pose and to `endScale`.
    Routine UpdateTransformDimensions(Ref<GameObject> object, Ref<Transform> ghost, Vector3 endScale,
                                      float duration);
    void CheckVisibility();

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Transform* Ghost() const;
    bool Matches(const GameObject& object) const;
};

} // namespace tavrel
