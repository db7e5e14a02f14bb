#pragma once
// An animation played by holding contact on several colliders at once. Each of `colls` reports
// touches by colliders tagged tagName; while all are touched the animator's "speed" parameter is
// `speed`. When the current state's normalised time passes 1, doEvent fires.
//
// retreat style: while not all are touched the animation plays back at retreatSpeed down to its
// start and rests there; at the end doEvent fires once and this component switches itself off.
// normal style: while not all are touched the animation pauses; past the end doEvent fires on every
// frame for as long as the component stays enabled, so what it calls must be safe to repeat (a
// ProgressManager.True is), or the scene switches the component off from doEvent.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

class TriggerStay_v2 : public Component {
public:
    // Scene files name the enumeration by this exact spelling: do not correct it.
    enum class animationStype : std::int32_t { normal = 0, retreat = 1 };

    animationStype aniStyle = animationStype::normal;
    std::vector<Ref<GameObject>> colls; // names must differ: contacts are told apart by name
    float speed = 1;
    float retreatSpeed = -1;
    std::string tagName;
    Ref<Animator> anim;
    EventList doEvent;
    bool inZone = false;           // every contact collider is touched
    std::vector<bool> inZone_coll; // one per element of colls

    // Records whether the contact collider called `name` is touched.
    void CheckBool(const std::string& name, bool change);

    void Start() override;
    void Update() override;
};

} // namespace tavrel
