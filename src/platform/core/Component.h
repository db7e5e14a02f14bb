#pragma once
// Base of every component. The runtime calls the hooks below through the error guard, in scene
// order; a component joins a per-phase list only if its type overrides that hook.
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavrel {

class GameObject;
class Transform;
class Collider;
class Scene;
class Runtime;
class Clock;
class InputState;
namespace detail {
struct TaskStateBase;
}

enum HookBits : unsigned {
    kHookStart = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookFixedUpdate = 1u << 3,
    kHookFocus = 1u << 4,
    kHookTrigger = 1u << 5,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Lifecycle hooks, called by the runtime only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool isActiveAndEnabled() const;
    const std::string& name() const;
    // Registered type name (or the C++ name for unregistered test components).
    std::string TypeName() const;
    std::string Describe() const override;

    template <class T> T* GetComponent() const;

    // The runtime that runs this component's scene, and its clock and input.
    Runtime& runtime() const;
    const Clock& clock() const;
    InputState& input() const;

    // Routines: the first step runs now; the routine ends with this component or its object's
    // deactivation.
    RoutineHandle StartRoutine(Routine routine, const char* name = "routine");
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // Calls `call` after `seconds`; survives deactivation, ends with the component.
    void Invoke(std::function<void()> call, double seconds);

    // Tasks this component owns end with it (see Task.h); their promises call these.
    void AdoptTask(std::shared_ptr<detail::TaskStateBase> task);
    void ForgetTask(const detail::TaskStateBase* task);

    unsigned hooks() const { return hooks_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Set from the moment Destroy is asked for (or its object goes) until the component is freed.
    bool destroying() const { return destroying_; }

    template <class T> static unsigned HookMaskOf();

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentFactory;
    void EndRoutines(bool deactivationOnly);

    GameObject* gameObject_ = nullptr;
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroying_ = false;
    // started, enabled and on an active object: the one flag the per-frame phases read, kept beside
    // the vtable pointer so a phase touches one cache line per component.
    bool runnable_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<detail::TaskStateBase>> tasks_;
};

template <class T> unsigned Component::HookMaskOf() {
    static_assert(std::is_base_of_v<Component, T>);
    unsigned mask = 0;
    // An inherited hook has Component's member-pointer type; an override has the type of its class.
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) mask |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>)
        mask |= kHookFocus;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
        mask |= kHookTrigger;
    return mask;
}

} // namespace tavrel

#include "platform/core/GameObject.h"

template <class T> T* tavrel::Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
