/*
 * Drives the head and hands of a rig from desktop events. Handle merely updates state such as held
 * keys, view angles, cursor and click, and forwards ordinary keys to the sink; Apply does the
 * posing once per frame. Apply works in a fixed order, as each step uses the one before: events,
 * walking, head pose, cursor ray, Aim, the fingertip position from CursorTip, then both hands.
 * Hand and finger poses start from the rest poses that FindRig stored.
 */
#include "app/sim/RigDriver.h"

#include "app/sim/PressFace.h"
#include "platform/canvas/PokeButton.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
constexpr float kClickApproach = 0.03f; // metres in front of a button's face a click's tip lines up
constexpr float kClickThrough = 0.015f; // and how far behind the face it pushes
// Fractions of a click: travel to the face, press through it (held there while the click is), back.
constexpr float kPressStart = 0.4f, kPressEnd = 0.6f;

// The shortest rotation taking direction `from` onto `to` (both unit length).
Quaternion RotationBetween(const Vector3& from, const Vector3& to) {
    const float dot = glm::dot(from, to);
    // For opposite directions both 1 + dot and the cross product approach zero and give no usable
    // axis, so a half turn about some perpendicular axis is used. The second cross product covers
    // a `from` that lies along X.
    if (dot < -0.9999f) {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), from);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(Vector3(0, 1, 0), from);
        return glm::angleAxis(3.14159265358979323846f, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(from, to);
    // Normalizing (1 + cos, cross) yields the half-angle quaternion without trigonometry: at 90
    // degrees it is (1, axis), which becomes (0.707, 0.707 * axis).
    return glm::normalize(Quaternion(1 + dot, axis.x, axis.y, axis.z));
}

} // namespace

// Stores the local pose as the rest pose, so it has to run before the driver moves the object. A
// null object gives a Part with an empty reference, which the posing code skips.
RigDriver::Part RigDriver::PartOf(GameObject* object) {
    Part part;
    if (!object) return part;
    part.object = Ref<GameObject>(object);
    part.restPosition = object->transform().localPosition();
    part.restRotation = object->transform().localRotation();
    return part;
}

namespace {

// Accepts a null parent, so a missing hand simply leads to missing fingers.
GameObject* Child(GameObject* parent, std::string_view name) {
    return parent ? parent->FindChild(name) : nullptr;
}

} // namespace

void RigDriver::SetSinks(KeySink keys, AxisSink axes) {
    keys_ = std::move(keys);
    axes_ = std::move(axes);
}

void RigDriver::set_reach(float metres) {
    reach_ = std::clamp(metres, settings_.minReach, settings_.maxReach);
}

bool RigDriver::TakeScreenshotRequest() {
    // Reads and clears in one step, so one F12 press gives one screenshot.
    return std::exchange(screenshot_, false);
}

bool RigDriver::FindRig(Scene& scene) {
    // The lookup is reused while the scene is the same and both root and head still exist. After a
    // failed search the root is empty, so the next frame searches again.
    if (rigScene_ == &scene && rig_.root.get() && rig_.head.object.get()) return true;
    rig_ = Rig{};
    rigScene_ = &scene;
    GameObject* head = scene.FindByName("CenterEyeAnchor", true);
    GameObject* root = head ? head->parent() : nullptr;
    if (!root) return false;
    rig_.root = Ref<GameObject>(root);
    rig_.rootStart = root->transform().position();
    rig_.head = PartOf(head);
    GameObject* left = Child(root, "LeftHand");
    GameObject* right = Child(root, "RightHand");
    rig_.left = PartOf(left);
    rig_.right = PartOf(right);
    rig_.rightThumb = PartOf(Child(right, "Finger1"));
    rig_.rightIndex = PartOf(Child(right, "Finger2"));
    rig_.leftThumb = PartOf(Child(left, "Finger3"));
    rig_.leftIndex = PartOf(Child(left, "Finger4"));
    rig_.leftPalm = PartOf(Child(left, "LeftPalm"));
    return true;
}

void RigDriver::Handle(const DesktopEvent& event) {
    using Type = DesktopEvent::Type;
    switch (event.type) {
    case Type::MouseMove:
        if (turning_) {
            yaw_ += (event.x - dragX_) * settings_.turnDegreesPerView;
            // Coordinates are fractions of the view, so the division by the aspect makes equal
            // distances on screen turn by equal angles: at aspect 2, a drag over the full height
            // turns half as far as one over the full width.
            pitch_ += (event.y - dragY_) * settings_.turnDegreesPerView / settings_.aspect;
            pitch_ = std::clamp(pitch_, -settings_.pitchLimit, settings_.pitchLimit);
            // Keeps the angle small without changing the direction: 370 becomes 10 and -370
            // becomes -10.
            yaw_ = std::fmod(yaw_, 360.0f);
            dragX_ = event.x;
            dragY_ = event.y;
        } else {
            cursorX_ = std::clamp(event.x, 0.0f, 1.0f);
            cursorY_ = std::clamp(event.y, 0.0f, 1.0f);
        }
        return;
    case Type::ButtonDown:
        if (event.button == DesktopEvent::Button::Right) {
            turning_ = true;
            // The drag is measured from the press point, so the view does not jump on the first
            // move.
            dragX_ = event.x;
            dragY_ = event.y;
        } else if (event.button == DesktopEvent::Button::Left && pokeElapsed_ < 0) {
            // A negative pokeElapsed_ means no click is under way, so a click during another is
            // ignored. The target is the button found by the latest Aim and stays fixed for the
            // whole stroke, even if the cursor moves off it.
            pokeElapsed_ = 0;
            pokeTarget_ = button_;
            clickHeld_ = true;
        }
        return;
    case Type::ButtonUp:
        if (event.button == DesktopEvent::Button::Right) turning_ = false;
        if (event.button == DesktopEvent::Button::Left) clickHeld_ = false;
        return;
    case Type::Wheel:
        reach_ =
            std::clamp(reach_ + event.wheel * settings_.reachStep, settings_.minReach, settings_.maxReach);
        return;
    case Type::FocusGained:
    case Type::FocusLost:
        return;
    case Type::KeyDown:
    case Type::KeyUp:
        break;
    }
    const bool down = event.type == Type::KeyDown;
    if (event.special != DesktopEvent::Special::None) {
        // Special keys act on the press and do not reach the key sink.
        if (!down) return;
        if (event.special == DesktopEvent::Special::F1) overlay_ = !overlay_;
        if (event.special == DesktopEvent::Special::F12) screenshot_ = true;
        return;
    }
    switch (event.key) {
    case KeyCode::W:
        forward_ = down;
        break;
    case KeyCode::S:
        back_ = down;
        break;
    case KeyCode::A:
        leftward_ = down;
        break;
    case KeyCode::D:
        rightward_ = down;
        break;
    case KeyCode::Q:
        down_ = down;
        break;
    case KeyCode::E:
        up_ = down;
        break;
    case KeyCode::Space:
        pinch_ = down;
        break;
    case KeyCode::LeftShift:
    case KeyCode::RightShift:
        leftActive_ = down;
        break;
    case KeyCode::T:
        if (down) palmToFace_ = !palmToFace_;
        break;
    case KeyCode::R:
        if (down) {
            // Turn, lift and walk go back to zero; the reach is left as it is.
            yaw_ = pitch_ = lift_ = 0;
            walked_ = {0, 0, 0};
        }
        break;
    default:
        break;
    }
    // Keys that steer the rig are forwarded as well, so the application sees them too.
    if (keys_) keys_(event.key, down);
}

// Finds what the cursor ray points at and which pressable object is in reach. The two can differ:
// a trigger volume without a face can be the pointed object while a button behind it is the one to
// press. The loop relies on hits coming nearest first.
void RigDriver::Aim(Scene& scene) {
    hits_.clear();
    // Trigger volumes count (buttons are nothing else), but the rig's own fingertips sit on the ray.
    Physics::RaycastAll(scene, head_, ray_, Physics::kInfinity, hits_, kAllLayers, true);
    GameObject* rig = rig_.root.get();
    auto inRig = [rig](GameObject* object) {
        for (; object; object = object->parent())
            if (object == rig) return true;
        return false;
    };
    GameObject* pointed = nullptr;
    GameObject* button = nullptr;
    for (const RaycastHit& hit : hits_) {
        GameObject* object = hit.collider ? &hit.collider->gameObject() : nullptr;
        if (!object || inRig(object)) continue;
        if (!pointed) {
            pointed = object;
            pointedPoint_ = hit.point;
        }
        if (hit.distance <= settings_.armReach && PressFaceOf(*object)) {
            button = object;
            break;
        }
        // A trigger without a press face is looked through while it is within arm's reach.
        if (!hit.collider->isTrigger || hit.distance > settings_.armReach)
            break; // a solid thing hides what is behind it
    }
    pointed_ = Ref<GameObject>(pointed);
    // Hover is switched when the button changes, not on each frame; the old one may have been
    // destroyed, hence the test below.
    if (button == button_.get()) return;
    if (GameObject* old = button_.get())
        if (auto* poke = old->GetComponent<PokeButton>()) poke->SetHover(false);
    button_ = Ref<GameObject>(button);
    if (button)
        if (auto* poke = button->GetComponent<PokeButton>()) poke->SetHover(true);
}

// Returns this frame's tip and advances the click's clock, so it must run once per frame. With
// pokeSeconds at 0.5, the tip reaches the front of the face at 0.2 s, is through it at 0.3 s and
// back at rest at 0.5 s.
Vector3 RigDriver::CursorTip(float dt) {
    const Vector3 rest = head_ + ray_ * reach_;
    if (pokeElapsed_ < 0) return rest;
    GameObject* target = pokeTarget_.get();
    // A target that is destroyed or switched off during the click loses its face, and the stroke
    // goes on as a plain poke along the ray.
    const std::optional<PokeFace> face =
        target && target->activeInHierarchy() ? PressFaceOf(*target) : std::nullopt;
    const float t = pokeElapsed_ / settings_.pokeSeconds;
    Vector3 tip = rest;
    if (face) {
        const Vector3 front = face->InFront(kClickApproach), through = face->InFront(-kClickThrough);
        if (t < kPressStart)
            tip = glm::mix(rest, front, t / kPressStart);
        else if (t < kPressEnd)
            tip = glm::mix(front, through, (t - kPressStart) / (kPressEnd - kPressStart));
        else
            tip = glm::mix(through, rest, (t - kPressEnd) / (1 - kPressEnd));
    } else {
        // The extra depth rises and falls evenly: none at t = 0, the full pokeDepth at 0.5, none
        // again at 1.
        tip = head_ + ray_ * (reach_ + settings_.pokeDepth * (1 - std::abs(2 * t - 1)));
    }
    float next = pokeElapsed_ + dt;
    // Stopping the clock at kPressEnd holds the tip at its deepest point, where the return stroke
    // starts; releasing the button lets it run on.
    if (face && clickHeld_) next = std::min(next, kPressEnd * settings_.pokeSeconds); // held down on it
    pokeElapsed_ = next > settings_.pokeSeconds ? -1 : next;
    return tip;
}

void RigDriver::PoseHand(Part& hand, Part& thumb, Part& index, bool cursor, bool pinch, const Quaternion& yaw,
                         const Vector3& cursorTip) {
    GameObject* handObject = hand.object.get();
    if (!handObject) return;
    Transform& transform = handObject->transform();
    GameObject* root = rig_.root.get();
    const Vector3 rootPosition = root->transform().position();
    if (cursor) {
        const Quaternion rotation = math::LookRotation(ray_, math::kUp);
        transform.set_rotation(rotation);
        // The index tip, not the hand's origin, has to land on the cursor tip, so its rest offset,
        // turned with the hand, is subtracted.
        transform.set_position(cursorTip - rotation * index.restPosition);
    } else {
        // An idle hand follows the yaw but not the pitch, so looking up or down does not swing it.
        transform.set_rotation(yaw * hand.restRotation);
        transform.set_position(rootPosition + yaw * hand.restPosition);
    }
    if (GameObject* thumbObject = thumb.object.get()) {
        // Closing onto the index tip from the thumb's own side keeps the hand's shape readable.
        const Vector3 side = thumb.restPosition - index.restPosition;
        const float length = glm::length(side);
        // A pinching thumb stops pinchGap short of the index tip. The length test avoids dividing
        // by zero when both rest at the same point.
        thumbObject->transform().set_localPosition(
            pinch && length > 0 ? index.restPosition + side * (settings_.pinchGap / length)
                                : thumb.restPosition);
    }
}

void RigDriver::Apply(Scene& scene, float dt) {
    // A negative reach means none has been chosen. It is replaced before the events are handled,
    // so a wheel step in the same frame counts from the default.
    if (reach_ < 0) reach_ = settings_.reach;
    for (const DesktopEvent& event : pending_)
        Handle(event);
    pending_.clear();
    const float horizontal = (rightward_ ? 1.f : 0.f) - (leftward_ ? 1.f : 0.f);
    const float vertical = (forward_ ? 1.f : 0.f) - (back_ ? 1.f : 0.f);
    // Sent before the rig is looked up, so the axes work in a scene without one. Opposite keys
    // cancel out to 0.
    if (axes_) {
        axes_("Horizontal", horizontal);
        axes_("Vertical", vertical);
    }
    if (!FindRig(scene)) return;

    const Quaternion yaw = glm::angleAxis(yaw_ * kDegrees, math::kUp);
    // Yaw alone sets the walking direction, so looking down neither slows the walk nor leads into
    // the floor.
    walked_ += yaw * Vector3(horizontal, 0, vertical) * (settings_.walkSpeed * dt);
    lift_ += ((up_ ? 1.f : 0.f) - (down_ ? 1.f : 0.f)) * settings_.liftSpeed * dt;
    GameObject& root = *rig_.root.get();
    // The root is moved but not turned here, which is why head and hands apply the yaw themselves.
    root.transform().set_position(rig_.rootStart + walked_);

    const Quaternion headRotation = math::FromEuler({pitch_, yaw_, 0});
    if (GameObject* head = rig_.head.object.get()) {
        head->transform().set_rotation(headRotation);
        head->transform().set_position(root.transform().position() + rig_.head.restPosition +
                                       Vector3(0, lift_, 0));
        head_ = head->transform().position();
    }
    const float tanHalf = std::tan(settings_.fieldOfView * 0.5f * kDegrees);
    // Maps the cursor onto the view plane at depth 1: the centre (0.5, 0.5) gives straight ahead
    // (0, 0, 1). The y term is reversed because cursor y grows downwards.
    ray_ = glm::normalize(headRotation * Vector3((2 * cursorX_ - 1) * tanHalf * settings_.aspect,
                                                 (1 - 2 * cursorY_) * tanHalf, 1));

    Aim(scene);
    const Vector3 cursorTip = CursorTip(dt);
    // Both hands get the same tip, but just the active one follows it and can pinch.
    PoseHand(rig_.right, rig_.rightThumb, rig_.rightIndex, !leftActive_, pinch_ && !leftActive_, yaw,
             cursorTip);
    PoseHand(rig_.left, rig_.leftThumb, rig_.leftIndex, leftActive_, pinch_ && leftActive_, yaw, cursorTip);

    // Runs after PoseHand so that this pose wins. An active left hand keeps its cursor position
    // and is only turned.
    if (GameObject* left = rig_.left.object.get(); left && palmToFace_) {
        Transform& hand = left->transform();
        if (!leftActive_) hand.set_position(head_ + yaw * Vector3(-0.1f, -0.3f, 0.35f));
        // The palm's normal is its pivot's up axis; turn the whole hand so that axis meets the head.
        const Vector3 palmUp = rig_.leftPalm.restRotation * math::kUp;
        const Vector3 toHead = glm::normalize(head_ - hand.position());
        // Replaces the hand's rotation outright, which works because palmUp is given in the hand's
        // own space.
        hand.set_rotation(RotationBetween(palmUp, toHead));
    }
}

} // namespace tavrel
