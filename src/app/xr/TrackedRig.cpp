/*
 * Puts a headset's tracked poses onto the scene's rig. Apply finds the rig objects, or reuses
 * those from an earlier frame, sets the head, and then poses each hand from its joints if the
 * headset tracks hands, else from its controller. Poses arrive in the tracking space, which
 * becomes the local space of the rig root, so moving the root carries the whole user along.
 * EyeInWorld relies on the head that Apply found and posed, and has to come after it in a frame.
 */
#include "app/xr/TrackedRig.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace tavrel {

namespace {
// Thumb to index tip while a controller's select is held, metres: closed, as a pinch reads it.
constexpr float kPinchGap = 0.01f;
// From a controller's aim pose to where a fingertip would be, metres along the ray.
constexpr float kFingertipReach = 0.09f;

// Passes a null parent through, so a missing hand leaves its fingers empty too.
GameObject* Child(GameObject* parent, const char* name) {
    return parent ? parent->FindChild(name) : nullptr;
}
} // namespace

// The lookup is repeated when the scene changes or the head object is gone. A head without a
// parent still counts as found, but then both hands stay empty.
bool TrackedRig::Find(Scene& scene) {
    if (scene_ == &scene && head_.get()) return true;
    scene_ = &scene;
    GameObject* head = scene.FindByName("CenterEyeAnchor", true);
    GameObject* root = head ? head->parent() : nullptr;
    head_ = Ref<GameObject>(head);
    root_ = Ref<GameObject>(root);
    // Side 0 is left and 1 is right, the order in which the hands and controllers are also
    // indexed. Only the left hand has a third finger to pose.
    const char* names[2][4] = {{"LeftHand", "Finger3", "Finger4", "Finger5"},
                               {"RightHand", "Finger1", "Finger2", nullptr}};
    for (std::size_t side = 0; side < 2; ++side) {
        Hand& hand = hands_[side];
        // Starting from a blank hand also drops the joint objects of an earlier scene.
        hand = Hand{};
        GameObject* object = Child(root, names[side][0]);
        hand.object = Ref<GameObject>(object);
        GameObject* thumb = Child(object, names[side][1]);
        GameObject* index = Child(object, names[side][2]);
        hand.thumb = Ref<GameObject>(thumb);
        hand.index = Ref<GameObject>(index);
        if (names[side][3]) hand.middle = Ref<GameObject>(Child(object, names[side][3]));
        // Rest positions are taken here because posing overwrites the tips' local positions, and
        // PoseFromController needs the originals.
        if (thumb) hand.thumbRest = thumb->transform().localPosition();
        if (index) hand.indexRest = index->transform().localPosition();
    }
    return head != nullptr;
}

void TrackedRig::Apply(Scene& scene, xr::Headset& headset, const xr::HeadsetFrame& frame) {
    if (!Find(scene)) return;
    Transform& head = head_.get()->transform();
    // Under a root the tracked pose is local to it; a head without one takes the same numbers as
    // its world pose.
    if (root_.get()) {
        head.set_localPosition(frame.head.position);
        head.set_localRotation(frame.head.rotation);
    } else {
        head.set_position(frame.head.position);
        head.set_rotation(frame.head.rotation);
        return; // hands are placed relative to a rig root
    }
    // With hand tracking on, controllers are not read at all. A hand that cannot be located keeps
    // its last pose.
    if (headset.handTracking()) {
        for (int side = 0; side < 2; ++side)
            if (hands_[side].object.get() && headset.LocateHand(side, frame.displayTime, joints_))
                PoseFromJoints(scene, hands_[side], joints_);
        return;
    }
    headset.ReadControllers(frame.displayTime, controllers_);
    for (std::size_t side = 0; side < 2; ++side)
        if (hands_[side].object.get() && controllers_[side].active)
            PoseFromController(hands_[side], controllers_[side]);
}

// The palm's pose becomes the hand's own, and the rest is expressed relative to it.
void TrackedRig::PoseFromJoints(Scene& scene, Hand& hand, const xr::HandJoints& joints) {
    using xr::HandJoint;
    GameObject& object = *hand.object.get();
    Transform& transform = object.transform();
    const auto& palm = joints[HandJoint::Palm];
    transform.set_localPosition(palm.position);
    transform.set_localRotation(palm.rotation);
    // Joint poses are in the tracking space; the hand's children take them relative to the hand.
    const Quaternion inverse = glm::inverse(palm.rotation);
    // With an unrotated palm at (0, 1, 0), a joint at (0, 1, 0.1) becomes (0, 0, 0.1).
    const auto local = [&](const xr::HandJoints::Joint& joint) {
        return inverse * (joint.position - palm.position);
    };
    for (std::size_t i = 0; i < xr::kHandJointCount; ++i) {
        // An object is searched for by name or created the first time its joint is posed, then
        // kept, so later frames add no objects.
        if (!hand.joints[i].get()) {
            const char* name = xr::HandJointName(static_cast<HandJoint>(i));
            GameObject* existing = object.FindChild(name);
            hand.joints[i] = Ref<GameObject>(existing ? existing : &scene.CreateGameObject(name, &object));
        }
        Transform& joint = hand.joints[i].get()->transform();
        joint.set_localPosition(local(joints.joints[i]));
        joint.set_localRotation(inverse * joints.joints[i].rotation);
    }
    if (GameObject* thumb = hand.thumb.get())
        thumb->transform().set_localPosition(local(joints[HandJoint::ThumbTip]));
    if (GameObject* index = hand.index.get())
        index->transform().set_localPosition(local(joints[HandJoint::IndexTip]));
    if (GameObject* middle = hand.middle.get())
        middle->transform().set_localPosition(local(joints[HandJoint::MiddleTip]));
}

void TrackedRig::PoseFromController(Hand& hand, const xr::ControllerState& controller) {
    Transform& transform = hand.object.get()->transform();
    transform.set_localPosition(controller.grip.position);
    transform.set_localRotation(controller.grip.rotation);
    const Quaternion inverse = glm::inverse(controller.grip.rotation);
    // Forward is +z: an unrotated aim at the origin puts the fingertip at (0, 0, 0.09).
    const Vector3 tip = controller.aim.position + controller.aim.rotation * Vector3(0, 0, kFingertipReach);
    const Vector3 indexLocal = inverse * (tip - controller.grip.position);
    if (GameObject* index = hand.index.get()) index->transform().set_localPosition(indexLocal);
    if (GameObject* thumb = hand.thumb.get()) {
        // The thumb closes from the side it rests on. The tiny offset keeps normalize from
        // dividing by zero when both rest positions are equal; the direction is then +x.
        const Vector3 towardsThumb = glm::normalize(hand.thumbRest - hand.indexRest + Vector3(1e-6f, 0, 0));
        // While select is held the thumb sits 1 cm from the index tip and follows it; on release
        // it returns to its rest position.
        thumb->transform().set_localPosition(controller.select ? indexLocal + towardsThumb * kPinchGap
                                                               : hand.thumbRest);
    }
}

// Takes the eye's pose relative to the tracked head and applies it to the head object, so walking
// or turning the root moves the eyes as well. With no rotation, a head tracked at (0, 1.6, 0) and
// an eye at (-0.03, 1.6, 0) give an offset of -0.03 in x; an anchor at (2, 1.6, 5) then puts the
// eye at (1.97, 1.6, 5).
bool TrackedRig::EyeInWorld(const xr::HeadsetFrame& frame, int eye, xr::Pose& world) const {
    const GameObject* head = head_.get();
    if (!head) return false;
    const xr::Pose& view = frame.eyes[static_cast<std::size_t>(eye)].pose;
    const Quaternion headInverse = glm::inverse(frame.head.rotation);
    const Vector3 offset = headInverse * (view.position - frame.head.position);
    const Quaternion turn = headInverse * view.rotation;
    // Position and rotation are used but no scale, so a scaled rig does not change the distance
    // between the eyes.
    const Transform& anchor = head->transform();
    world.position = anchor.position() + anchor.rotation() * offset;
    world.rotation = anchor.rotation() * turn;
    return true;
}

} // namespace tavrel
