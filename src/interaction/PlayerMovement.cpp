/*
 * Moves the controller twice a frame, first along this object's axes from input, then by the
 * accumulated velocity, and reads the ground contact after both.
 */
#include "interaction/PlayerMovement.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void PlayerMovement::Update() {
    const float dt = clock().deltaTime();
    const float h = input().GetAxis("Horizontal");
    const float v = input().GetAxis("Vertical");
    CharacterController& body = *controller;
    body.Move((transform().right() * h + transform().forward() * v) * speed * dt);
    // Speed is updated before it is used: from rest, gravity -10 and dt 0.1 give -1 m/s and a 0.1
    // m drop this frame.
    velocity.y += gravity * dt;
    body.Move(velocity * dt);
    isGrounded = body.isGrounded();
    // Stops fall speed from building up while standing; upward speed is kept.
    if (isGrounded && velocity.y < 0) velocity.y = 0;
}

TAVREL_REGISTER(PlayerMovement) {
    registry.Component<PlayerMovement>("PlayerMovement")
        .Summary("Walks a CharacterController with the movement axes, under gravity")
        .TAVREL_FIELD(controller)
        .TAVREL_FIELD(speed)
        .TAVREL_FIELD(gravity)
        .TAVREL_FIELD(velocity)
        .TAVREL_FIELD(isGrounded);
}

} // namespace tavrel
