#pragma once
// A live scene at 50 frames per second, so every frame runs exactly one physics step, with the
// pieces the interaction components find by name: the GameDirector and two hands whose thumb and
// index tips are small trigger spheres. Hands rest far from the origin, open.
#include "interaction/MyLeftHandTracking.h"
#include "interaction/MyRightHandTracking.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "showroom/GameDirector.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavrel::test {

struct TestHand {
    GameObject* hand = nullptr;
    GameObject* thumb = nullptr;
    GameObject* index = nullptr;
};

class InteractionWorld : public ::testing::Test {
protected:
    static constexpr double kFps = 50;

    InteractionWorld() {
        world.Create("GameDirector").AddComponent<GameDirector>();
        right = Hand<MyRightHandTracking>("RightHand", "Finger1", "Finger2", {1, 1, 0});
        left = Hand<MyLeftHandTracking>("LeftHand", "Finger3", "Finger4", {-1, 1, 0});
        world.Frames(1); // the frame at time 0 has no physics step
    }

    // Components whose Awake reads fields: added to an inactive object, set up by `setUp`, woken by
    // activating the object.
    template <class T, class SetUp> T& AddAwakeAfter(GameObject& object, SetUp setUp) {
        const bool wasActive = object.activeSelf();
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        setUp(component);
        object.SetActive(wasActive);
        return component;
    }

    // Thumb and index tip `distance` apart either side of `at` (world), so both touch what is there.
    void Pinch(const TestHand& hand, const Vector3& at, float distance) {
        hand.thumb->transform().set_position(at - Vector3(distance / 2, 0, 0));
        hand.index->transform().set_position(at + Vector3(distance / 2, 0, 0));
    }
    // Fingers back at the hand, wide open.
    void Open(const TestHand& hand) {
        hand.thumb->transform().set_localPosition({-0.05f, 0, 0.05f});
        hand.index->transform().set_localPosition({0, 0, 0.2f});
    }
    // Moves the hand, and whatever it holds, by `delta`.
    void MoveHand(const TestHand& hand, const Vector3& delta) { hand.hand->transform().Translate(delta); }

    void Seconds(double seconds) { world.Frames(static_cast<int>(std::lround(seconds * kFps))); }

    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger,
                     GameObject* parent = nullptr) {
        GameObject& object = world.Create(name, parent);
        object.transform().set_position(position);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius, bool trigger,
                           GameObject* parent = nullptr) {
        GameObject& object = world.Create(name, parent);
        object.transform().set_position(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }

    TestWorld world{kFps};
    TestHand right;
    TestHand left;

private:
    template <class Meter>
    TestHand Hand(const std::string& name, const std::string& thumb, const std::string& index,
                  const Vector3& at) {
        TestHand hand;
        hand.hand = &world.Create(name);
        hand.hand->transform().set_position(at);
        hand.thumb = &Sphere(thumb, at, 0.008f, true, hand.hand).gameObject();
        hand.index = &Sphere(index, at, 0.008f, true, hand.hand).gameObject();
        Open(hand);
        auto& meter = hand.hand->AddComponent<Meter>();
        meter.Thumb = hand.thumb;
        meter.OtherFingers = {hand.index};
        return hand;
    }
};

inline bool Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    return glm::distance(a, b) <= tol;
}

} // namespace tavrel::test
