#pragma once
// The one pinch model: a hand pinches while its thumb tip is nearer its index tip than
// kPinchDistance. Tips are found by the rig's names below the hand: "Finger1" (thumb) and "Finger2"
// (index) on the right, "Finger3" and "Finger4" on the left. Explicit pinch switches (scenarios,
// tests) add to this, they do not replace it.
//
// What holds an object reads the pinch through a PinchLatch: it closes below the closing distance
// but opens only past a wider one, and keeps each state a moment, so tracking jitter around either
// threshold cannot make a grab flicker.
namespace tavrel {

class GameObject;

inline constexpr float kPinchDistance = 0.05f;       // metres; the rig's open hand rests at 0.064
inline constexpr float kPinchReleaseMargin = 0.012f; // metres wider than closing before it opens
inline constexpr float kPinchMinHold = 0.1f;         // seconds a closed or opened pinch stays so

// Metres between the hand's thumb and index tips; infinite when it lacks either.
float FingertipGap(const GameObject& hand);
bool IsPinching(const GameObject& hand);

class PinchLatch {
public:
    // Takes this frame's thumb-to-finger `gap` (metres) after `dt` seconds; true while closed.
    bool Update(float gap, float dt, float close = kPinchDistance, float margin = kPinchReleaseMargin,
                float minHold = kPinchMinHold);
    bool closed() const { return closed_; }
    // Closed now (a grab that began elsewhere), or open again.
    void Set(bool closed);

private:
    bool closed_ = false;
    float since_ = 1e9f; // seconds in the current state
};

} // namespace tavrel
