/*
 * Measures the thumb-to-index gap for IsPinching and for the latch, which turns a series of gaps
 * into a steady open or closed state.
 */
#include "platform/canvas/HandPinch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <limits>

namespace tavrel {

float FingertipGap(const GameObject& hand) {
    const GameObject* thumb = hand.FindChild("Finger1");
    const GameObject* index = hand.FindChild("Finger2");
    // One missing tip drops the whole first pair, so tips of the two pairs are never mixed.
    if (!thumb || !index) {
        thumb = hand.FindChild("Finger3");
        index = hand.FindChild("Finger4");
    }
    if (!thumb || !index) return std::numeric_limits<float>::infinity();
    return glm::length(thumb->transform().position() - index->transform().position());
}

bool IsPinching(const GameObject& hand) {
    return FingertipGap(hand) < kPinchDistance;
}

} // namespace tavrel

namespace tavrel {

bool PinchLatch::Update(float gap, float dt, float close, float margin, float minHold) {
    since_ += dt;
    // With the defaults a pinch closes below 0.05 and opens from 0.062; a gap of 0.055 keeps
    // either state.
    const bool wanted = closed_ ? !(gap >= close + margin) : gap < close;
    if (wanted != closed_ && since_ >= minHold) Set(wanted);
    return closed_;
}

void PinchLatch::Set(bool closed) {
    closed_ = closed;
    since_ = 0;
}

} // namespace tavrel
