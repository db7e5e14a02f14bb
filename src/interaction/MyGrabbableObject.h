#pragma once
// An object picked up by a pinch: the thumb and index tips of a hand both touch it and the hand's
// pinch is closed tighter than GrabDistance. A held object is a child of its hand; when the hand
// opens it goes back to the parent it had and its body's settings are restored. Both hands may
// pinch at once; the hand that qualified last owns the object, and when that one opens the object
// drops. A permanent grab never lets go. A holding pinch opens only past GrabDistance plus
// ReleaseMargin, and no sooner than MinPinchHold, so jitter at the threshold cannot drop and re-grab
// the object; let go, it keeps no speed from the hand.
#include "platform/canvas/HandPinch.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/math/Math.h"

#include <cstdint>
#include <string>

namespace tavrel {

class GameDirector;
class MyLeftHandTracking;
class MyRightHandTracking;
class Rigidbody;

class MyGrabbableObject : public Component {
public:
    enum class Hand : std::int32_t { None = 0, Left = 1, Right = 2 };

    // Fingertip names, copied from the GameDirector before the first frame.
    std::string PravyPalec;
    std::string PravyPrst;
    std::string LevyPalec;
    std::string LevyPrst;
    // While that fingertip touches the object.
    bool pravy_palec = false;
    bool pravy_prst = false;
    bool levy_palec = false;
    bool levy_prst = false;

    Ref<GameObject> rightHand;
    Ref<GameObject> leftHand;
    Ref<MyRightHandTracking> rightHandTracking;
    Ref<MyLeftHandTracking> leftHandTracking;
    Ref<GameDirector> gameDirector;
    Ref<Rigidbody> kinem;

    bool isSnapped = false;        // held in a hand
    bool snapZone = false;         // sitting in a snap zone
    bool wasSnapped = false;       // taken by a zone, until pulled out of it
    bool canSnapToSnapzone = true; // cleared while inside a matching zone
    float GrabDistance = 0.05f;    // metres; a pinch is strictly closer
    float ReleaseMargin = 0.012f;  // metres past GrabDistance before a holding pinch opens
    float MinPinchHold = 0.1f;     // seconds a pinch stays closed or open before it may change
    bool pernamentGrab = false;    // the first grab holds for good
    bool instantCheck = false;     // a permanent grab has happened; the pinch is no longer read
    Vector3 stop{0, 0, 0};         // the velocity a held body is kept at
    EventList OnPick;
    EventList OnDrop;
    bool isInGrabbingTriggerLeft = false;
    bool isInGrabbingTriggerRight = false;
    bool rememberKinematic = false;
    bool rememberGravity = false;
    Hand handGrabbed = Hand::None;

    Hand HandGrabbed() const { return handGrabbed; }
    // Grabs with, or drops from, the given hand; the same value again does nothing.
    void set_HandGrabbed(Hand hand);

    bool InZoneRight() const { return pravy_palec && pravy_prst; }
    bool InZoneLeft() const { return levy_palec && levy_prst; }
    bool IsFingersProximityRight() const;
    bool IsFingersProximityLeft() const;
    bool canAttachRight() const { return InZoneRight() && IsFingersProximityRight(); }
    bool canAttachLeft() const { return InZoneLeft() && IsFingersProximityLeft(); }

    // "left" takes the left hand; any other text the right.
    void Grab(const std::string& hand);
    void instantGrab(const std::string& hand);
    void GrabNone();
    // Reads both pinches and grabs or drops accordingly.
    void setProperties();

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void AttachTo(const std::string& hand);
    bool* FingerFlag(const std::string& name);
    void StopBody();

    Ref<Transform> home_; // the parent before the first grab; empty for the scene root
    PinchLatch leftPinch_, rightPinch_;
    bool ready_ = false; // Start found the director, hands and body
};

} // namespace tavrel
