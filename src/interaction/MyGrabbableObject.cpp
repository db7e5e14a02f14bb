/*
 * Turns fingertip contacts and pinch distances into grabs and drops. Trigger events keep one flag
 * per fingertip; each frame setProperties combines those flags with the latched pinches and passes
 * changes to set_HandGrabbed, which picks Grab, instantGrab or GrabNone. Start must first resolve
 * the director, the hands and the body, and Update does nothing until it has.
 */
#include "interaction/MyGrabbableObject.h"

#include "interaction/MyLeftHandTracking.h"
#include "interaction/MyRightHandTracking.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "showroom/GameDirector.h"

#include <stdexcept>

namespace tavrel {

namespace {
// Turns a failed lookup into an exception that names what was sought, such as: no object named
// "GameDirector" in the scene. Callers can therefore use the reference without a null check.
GameObject& FindRequired(const Scene& scene, const std::string& name, const char* what) {
    GameObject* found = scene.FindByName(name);
    if (!found) throw std::runtime_error(std::string("no ") + what + " named \"" + name + "\" in the scene");
    return *found;
}
} // namespace

void MyGrabbableObject::Start() {
    const Scene& scene = gameObject().scene();
    // The director comes first because it holds the names by which the hands are found.
    GameObject& director = FindRequired(scene, "GameDirector", "object");
    gameDirector = director.GetComponent<GameDirector>();
    GameObject& right = FindRequired(scene, gameDirector->DefaultRightHandGOName, "right hand");
    GameObject& left = FindRequired(scene, gameDirector->DefaultLeftHandGOName, "left hand");
    rightHand = &right;
    leftHand = &left;
    rightHandTracking = right.GetComponent<MyRightHandTracking>();
    leftHandTracking = left.GetComponent<MyLeftHandTracking>();
    kinem = GetComponent<Rigidbody>();
    PravyPalec = gameDirector->PravyPalec;
    PravyPrst = gameDirector->PravyPrst;
    LevyPalec = gameDirector->LevyPalec;
    LevyPrst = gameDirector->LevyPrst;
    // Recorded before any grab, since AttachTo overwrites both settings and GrabNone needs the
    // originals.
    rememberKinematic = kinem->isKinematic;
    rememberGravity = kinem->useGravity;
    // Taken once, so every drop returns the object here, even if something else has reparented it
    // since.
    home_ = transform().parent();
    // Set last: an exception above leaves it false and keeps Update away from unset references.
    ready_ = true;
}

void MyGrabbableObject::Update() {
    if (!ready_) return; // Start has logged what is missing
    // A held body is not kinematic, so speed picked up from collisions is cancelled every frame to
    // keep it from drifting out of the hand.
    if (isSnapped) StopBody();
    if (!instantCheck) setProperties();
}

// The raw comparison, without the latch that setProperties uses. At 0.055 m with the default
// GrabDistance of 0.05 this is false, while a pinch already holding stays closed up to 0.062.
bool MyGrabbableObject::IsFingersProximityRight() const {
    return rightHandTracking->RightInterFingersDistance() < GrabDistance;
}

bool MyGrabbableObject::IsFingersProximityLeft() const {
    return leftHandTracking->LeftInterFingersDistance() < GrabDistance;
}

void MyGrabbableObject::setProperties() {
    struct Side {
        bool canAttach;
        bool& holding;
        Hand hand;
    };
    const float dt = clock().deltaTime();
    // Both latches are updated every frame, touching or not, because they measure time from dt;
    // skipping frames would stretch MinPinchHold.
    const bool leftClosed = leftPinch_.Update(leftHandTracking->LeftInterFingersDistance(), dt, GrabDistance,
                                              ReleaseMargin, MinPinchHold);
    const bool rightClosed = rightPinch_.Update(rightHandTracking->RightInterFingersDistance(), dt,
                                                GrabDistance, ReleaseMargin, MinPinchHold);
    // Left first, so that when both qualify in one frame the right hand owns the object.
    const Side sides[] = {{InZoneLeft() && leftClosed, isInGrabbingTriggerLeft, Hand::Left},
                          {InZoneRight() && rightClosed, isInGrabbingTriggerRight, Hand::Right}};
    // Acts only on changes. If the left hand holds and the right then pinches, the right becomes
    // owner; the left opening changes nothing, and the right opening drops the object even if the
    // left is still closed. The left must then let go and pinch again to take it. A fingertip
    // leaving the object ends a hold just as an opened pinch does.
    for (const Side& side : sides) {
        if (side.canAttach && !side.holding) {
            side.holding = true;
            set_HandGrabbed(side.hand);
        } else if (!side.canAttach && side.holding) {
            side.holding = false;
            if (handGrabbed == side.hand) set_HandGrabbed(Hand::None);
        }
    }
}

// Passing straight from one hand to the other runs Grab again without GrabNone, so OnPick fires
// twice and OnDrop not at all. handGrabbed changes last, so listeners of either event still read
// the previous owner.
void MyGrabbableObject::set_HandGrabbed(Hand hand) {
    if (hand == handGrabbed) return;
    const char* name = hand == Hand::Left ? "left" : "right";
    if (!pernamentGrab) {
        if (hand == Hand::None)
            GrabNone();
        else
            Grab(name);
    } else if (!instantCheck && hand != Hand::None) {
        instantGrab(name);
    }
    handGrabbed = hand;
}

// Gravity goes off so that the body does not fall away from the hand it is now parented to.
void MyGrabbableObject::AttachTo(const std::string& hand) {
    GameObject& target = hand == "left" ? *leftHand : *rightHand;
    transform().SetParent(&target.transform(), true);
    kinem->useGravity = false;
    kinem->isKinematic = false;
}

void MyGrabbableObject::Grab(const std::string& hand) {
    AttachTo(hand);
    isSnapped = true;
    snapZone = false;
    OnPick.Invoke();
    StopBody();
}

// Setting instantCheck stops Update from reading the pinch, so opening the hand no longer leads to
// a drop, and blocks a second permanent grab in set_HandGrabbed.
void MyGrabbableObject::instantGrab(const std::string& hand) {
    AttachTo(hand);
    instantCheck = true;
    snapZone = false;
    OnPick.Invoke();
    StopBody();
}

void MyGrabbableObject::GrabNone() {
    // Grab clears snapZone, so after a grab it is true here only if it was set again while the
    // object was held. Parent, body settings and OnDrop are then left alone.
    if (snapZone) return; // an object in a zone stays there
    transform().SetParent(home_.get(), true);
    kinem->useGravity = rememberGravity;
    kinem->isKinematic = rememberKinematic;
    StopBody(); // the hand's last jolt is not a throw
    OnDrop.Invoke();
    isSnapped = false;
    // Released inside a matching zone: it stays where it was let go.
    if (!canSnapToSnapzone) kinem->isKinematic = true;
    if (kinem->useGravity) kinem->isKinematic = false;
}

void MyGrabbableObject::StopBody() {
    kinem->set_velocity(stop);
    kinem->set_angularVelocity(stop);
}

// Matches by object name, not tag. Null means the collider is none of the four fingertips, and
// both trigger handlers then ignore it.
bool* MyGrabbableObject::FingerFlag(const std::string& name) {
    if (name == PravyPalec) return &pravy_palec;
    if (name == PravyPrst) return &pravy_prst;
    if (name == LevyPalec) return &levy_palec;
    if (name == LevyPrst) return &levy_prst;
    return nullptr;
}

// Stay rather than enter, so the flag is set again for as long as contact is reported.
void MyGrabbableObject::OnTriggerStay(Collider& other) {
    if (bool* flag = FingerFlag(other.gameObject().name())) *flag = true;
}

void MyGrabbableObject::OnTriggerExit(Collider& other) {
    if (bool* flag = FingerFlag(other.gameObject().name())) *flag = false;
}

TAVREL_REGISTER(MyGrabbableObject) {
    using G = MyGrabbableObject;
    registry.Enum<G::Hand>("MyGrabbableObject.Hand",
                           {{"None", G::Hand::None}, {"Left", G::Hand::Left}, {"Right", G::Hand::Right}});
    // Grab, instantGrab and GrabNone called by name leave handGrabbed as it was; setting
    // HandGrabbed moves the object and records the owner together.
    registry.Component<G>("MyGrabbableObject")
        .Summary("An object picked up by a pinch of thumb and index finger, and dropped by opening the hand")
        .TAVREL_FIELD(PravyPalec)
        .TAVREL_FIELD(PravyPrst)
        .TAVREL_FIELD(LevyPalec)
        .TAVREL_FIELD(LevyPrst)
        .TAVREL_FIELD(pravy_palec)
        .TAVREL_FIELD(pravy_prst)
        .TAVREL_FIELD(levy_palec)
        .TAVREL_FIELD(levy_prst)
        .TAVREL_FIELD(rightHand)
        .TAVREL_FIELD(leftHand)
        .TAVREL_FIELD(rightHandTracking)
        .TAVREL_FIELD(leftHandTracking)
        .TAVREL_FIELD(gameDirector)
        .TAVREL_FIELD(kinem)
        .TAVREL_FIELD(isSnapped)
        .TAVREL_FIELD(snapZone)
        .TAVREL_FIELD(wasSnapped)
        .TAVREL_FIELD(canSnapToSnapzone)
        .TAVREL_FIELD(GrabDistance)
        .TAVREL_FIELD(ReleaseMargin)
        .TAVREL_FIELD(MinPinchHold)
        .TAVREL_FIELD(pernamentGrab)
        .TAVREL_FIELD(instantCheck)
        .TAVREL_FIELD(stop)
        .TAVREL_FIELD(OnPick)
        .TAVREL_FIELD(OnDrop)
        .TAVREL_FIELD(isInGrabbingTriggerLeft)
        .TAVREL_FIELD(isInGrabbingTriggerRight)
        .TAVREL_FIELD(rememberKinematic)
        .TAVREL_FIELD(rememberGravity)
        .TAVREL_FIELD(handGrabbed)
        .Property("HandGrabbed", &G::HandGrabbed, &G::set_HandGrabbed)
        .Property("InZoneRight", &G::InZoneRight)
        .Property("InZoneLeft", &G::InZoneLeft)
        .Property("IsFingersProximityRight", &G::IsFingersProximityRight)
        .Property("IsFingersProximityLeft", &G::IsFingersProximityLeft)
        .Property("canAttachRight", &G::canAttachRight)
        .Property("canAttachLeft", &G::canAttachLeft)
        .Method("Grab", &G::Grab)
        .Method("instantGrab", &G::instantGrab)
        .Method("GrabNone", &G::GrabNone)
        .Method("setProperties", &G::setProperties);
}

} // namespace tavrel
