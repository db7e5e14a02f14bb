#pragma once
// Added by a TriggerStay_v2 to each of its contact colliders: tells it when a collider with its
// tag starts or stops touching this one.
#include "platform/core/Component.h"

namespace tavrel {

class TriggerStay_v2;

class ControllerOfAnimation : public Component {
public:
    Ref<TriggerStay_v2> manager;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Report(const Collider& other, bool touching);
};

} // namespace tavrel
