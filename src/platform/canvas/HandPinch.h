#pragma once
// The one pinch model: a hand pinches while its thumb tip is nearer its index tip than
// kPinchDistance. Tips are found by the rig's names below the hand: "Finger1" (thumb) and "Finger2"
// (index) on the right, "Finger3" and "Finger4" on the left. Explicit pinch switches (scenarios,
// tests) add to this, they do not replace it.
namespace tavrel {

class GameObject;

inline constexpr float kPinchDistance = 0.05f; // metres; the rig's open hand rests at 0.064

// Metres between the hand's thumb and index tips; infinite when it lacks either.
float FingertipGap(const GameObject& hand);
bool IsPinching(const GameObject& hand);

} // namespace tavrel
