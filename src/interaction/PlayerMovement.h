#pragma once
// Walks a character body with the "Horizontal" and "Vertical" axes along this object's own right and
// forward, and lets it fall under gravity. Standing on the ground resets the fall speed, so it does
// not build up while standing and a step off a ledge starts falling from rest.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace tavrel {

class CharacterController;

class PlayerMovement : public Component {
public:
    Ref<CharacterController> controller;
    float speed = 5;           // metres per second at full axis
    float gravity = -15;       // metres per second squared
    Vector3 velocity{0, 0, 0}; // only the vertical part changes
    bool isGrounded = false;   // the controller's ground contact after the last frame's fall

    void Update() override;
};

} // namespace tavrel
