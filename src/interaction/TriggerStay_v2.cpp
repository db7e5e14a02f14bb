/*
 * Turns touches on several colliders into one animation speed. Start gives each collider a
 * ControllerOfAnimation that points back here, CheckBool records reports by collider name and
 * reduces them to inZone, and Update reads inZone on each frame to drive the animator and detect
 * the end.
 */
#include "interaction/TriggerStay_v2.h"

#include "interaction/ControllerOfAnimation.h"
#include "platform/reflect/BoolListValue.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>
#include <set>

namespace tavrel {

namespace {
constexpr const char* kSpeedParameter = "speed";
}

void TriggerStay_v2::Start() {
    // Replaces any flags loaded from the scene with one false per collider, in the order of colls.
    inZone_coll.assign(colls.size(), false);
    for (const auto& contact : colls)
        contact->AddComponent<ControllerOfAnimation>().manager = this;
}

void TriggerStay_v2::CheckBool(const std::string& name, bool change) {
    // The second bound covers a call before Start, when there may be fewer flags than colliders.
    for (std::size_t i = 0; i < colls.size() && i < inZone_coll.size(); ++i) {
        const GameObject* contact = colls[i].get();
        if (contact && contact->name() == name) {
            inZone_coll[i] = change;
            break;
        }
    }
    // all_of is true for an empty range, so without this test a component with no colliders would
    // count as touched.
    if (!inZone_coll.empty())
        inZone = std::all_of(inZone_coll.begin(), inZone_coll.end(), [](bool touched) { return touched; });
}

void TriggerStay_v2::Update() {
    Animator& animator = *anim;
    const bool retreat = aniStyle == animationStype::retreat;
    animator.SetFloat(kSpeedParameter, inZone ? speed : (retreat ? retreatSpeed : 0.0f));
    const float time = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    if (time > 1) {
        doEvent.Invoke();
        animator.SetFloat(kSpeedParameter, 0);
        if (retreat) set_enabled(false);
    } else if (retreat && time <= 0 && !inZone) {
        // Without this stop a negative retreatSpeed could run the time further below 0, and the
        // next touch would have to play that back first.
        animator.SetFloat(kSpeedParameter, 0); // rests at its start
    }
}

TAVREL_REGISTER(TriggerStay_v2) {
    using S = TriggerStay_v2;
    registry.Enum<S::animationStype>(
        "TriggerStay_v2.animationStype",
        {{"normal", S::animationStype::normal}, {"retreat", S::animationStype::retreat}});
    registry.Component<S>("TriggerStay_v2")
        .Summary("Plays an animation while every contact collider is touched; fires doEvent at its end")
        .TAVREL_FIELD(aniStyle)
        .TAVREL_FIELD(colls)
        .TAVREL_FIELD(speed)
        .TAVREL_FIELD(retreatSpeed)
        .TAVREL_FIELD(tagName)
        .TAVREL_FIELD(anim)
        .TAVREL_FIELD(doEvent)
        .TAVREL_FIELD(inZone)
        .TAVREL_FIELD(inZone_coll)
        .Method("CheckBool", &S::CheckBool)
        .Validate([](const S& trigger, ReadContext& context) {
            // Contacts report by name, so a second object of one name could never count as touched.
            std::set<std::string> seen;
            for (std::size_t i = 0; i < trigger.colls.size(); ++i) {
                const GameObject* contact = trigger.colls[i].get();
                // insert reports false for a name already seen: with names A, B, A the error lands
                // on entry 2, counted from 0.
                if (!contact || seen.insert(contact->name()).second) continue;
                ReadContext::Scope field(context, "colls");
                ReadContext::Scope entry(context, i);
                context.Error("two contact colliders are named \"" + contact->name() +
                              "\"; each needs its own name");
            }
        });
}

} // namespace tavrel
