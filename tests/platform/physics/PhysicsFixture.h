/*
 * Builds a runtime with one scene, primes it past its first frame and offers helpers that place
 * colliders and advance frames. Tests derive from PhysicsScene, set up objects, call Step and then
 * read transforms or the calls a TriggerProbe has gathered.
 */
#pragma once
// A live scene stepped one physics step per frame, and a component that records trigger calls.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrel::physics_test {

// Records "Enter Other" / "Stay Other" / "Exit Other"; an optional action runs after each record.
class TriggerProbe final : public Component {
public:
    std::vector<std::string> calls;
    // May be left empty, in which case calls are just recorded.
    std::function<void(const std::string& call, Collider& other)> then;

    void OnTriggerEnter(Collider& other) override { Record("Enter", other); }
    void OnTriggerStay(Collider& other) override { Record("Stay", other); }
    void OnTriggerExit(Collider& other) override { Record("Exit", other); }
    // Hands over the calls and leaves the list empty, so the next Take returns just what came
    // later.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    void Record(const std::string& call, Collider& other) {
        calls.push_back(call + " " + other.gameObject().name());
        // Runs after the call is stored, so the action already finds it in calls.
        if (then) then(call, other);
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() {
        auto owned = std::make_unique<Scene>("Physics");
        // The raw pointer is taken before ownership moves to the runtime; it stays usable while
        // the runtime keeps this scene.
        scene = owned.get();
        runtime.SetScene(std::move(owned));
        // The frame at time 0 has no fixed step; from here on each frame runs exactly one.
        runtime.RunFrame();
    }

    PhysicsWorld& world() { return scene->System<PhysicsWorld>(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.RunFrame();
    }
    float dt() const { return scene->settings().fixedDeltaTime; }

    GameObject& Object(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
        GameObject& object = scene->CreateGameObject(name, parent);
        // Sets a world position after the parent is attached: a child placed at y = 10.6 under a
        // parent at 10 sits 0.6 above it.
        object.transform().set_position(position);
        return object;
    }
    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size,
                     bool trigger = false) {
        auto& box = Object(name, position).AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius,
                           bool trigger = false, GameObject* parent = nullptr) {
        auto& sphere = Object(name, position, parent).AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        return sphere;
    }

    // Declared before runtime, so it is destroyed after it and still captures while the runtime
    // shuts down.
    ScopedLogCapture log;
    // At 50 frames per second a frame lasts 0.02 seconds, so Step(50) is one simulated second.
    Runtime runtime{50};
    Scene* scene = nullptr;
};

} // namespace tavrel::physics_test
