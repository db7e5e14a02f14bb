#pragma once
// A small state machine over clips: one layer, named states bound to clips, float / bool / trigger
// parameters, and transitions fired by triggers. A transition switches at once (no blending) and
// starts its target state from time 0. A state that does not loop keeps counting past 1 (or below 0
// at a negative speed) while its end pose holds, so callers can see that it finished.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

struct AnimatorStateData {
    std::string name;
    std::string clip;           // a clip of the animator's `clips`; "" holds no pose
    float speed = 1;            // seconds of clip per second
    std::string speedParameter; // a float parameter that multiplies `speed`; "" for none
    bool loop = false;
};

struct AnimatorTransitionData {
    std::string from; // a state name; "" from any state
    std::string to;
    std::string trigger;
};

struct AnimatorParameterData {
    std::string name;
    float value = 0; // a float's start value; a bool is value != 0
};

struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;
    float length = 0;
    float speed = 0; // the state's speed times its parameter
    bool IsName(std::string_view other) const { return name == other; }
};

class Animator final : public Component, private Animated {
public:
    // Scene data, read when the animator wakes.
    std::vector<AnimationClipData> clips;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions; // the first that fits wins, in list order
    std::vector<AnimatorParameterData> parameters;   // parameters not listed are made on first use
    std::string defaultState;                        // "" for the first state

    // Sets a trigger; it stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const; // 0 for a parameter never set
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Jumps to the state at `normalizedTime`; an unknown name changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);
    void PlayState(const std::string& state) { Play(state); }
    // Only layer 0 exists; other layers read as an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Parameter {
        std::string name;
        float value;
        bool trigger;
    };
    struct State {
        const AnimatorStateData* data;
        std::optional<BoundClip> clip;
    };
    bool Animate(float deltaTime, std::int64_t frame) override;
    const Object* AnimatedObject() const override { return this; }
    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    Parameter& Touch(std::string_view name);
    int FindState(std::string_view name) const;
    void Enter(int state, float normalizedTime);
    float CurrentSpeed() const;

    std::vector<State> states_;
    std::vector<Parameter> parameters_;
    int current_ = -1;
    float normalizedTime_ = 0;
    std::int64_t enteredFrame_ = -1;
    AnimationSystem* system_ = nullptr;
};

} // namespace tavrel
