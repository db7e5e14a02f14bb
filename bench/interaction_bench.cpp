// The per-frame work of gaze and grabbing in a training room: an EyeCast looking along a row of 200
// solid colliders (a gaze target among them) and 50 grabbable objects reading both hands' pinches,
// with the hands' fingertips resting on some of them. Counts heap allocations (global operator new
// and Bullet's allocator); none may happen per frame.
#include "interaction/EyeCast.h"
#include "interaction/EyeCastObject.h"
#include "interaction/MyGrabbableObject.h"
#include "interaction/MyLeftHandTracking.h"
#include "interaction/MyRightHandTracking.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "showroom/GameDirector.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace tavrel {
namespace {

constexpr int kColliders = 200;
constexpr int kGrabbables = 50;

struct Room {
    EyeCast* gaze = nullptr;
    std::vector<MyGrabbableObject*> grabbables;
};

Runtime& TheRuntime() {
    static Runtime runtime(72);
    return runtime;
}

template <class Meter>
void Hand(Scene& scene, const char* name, const char* thumb, const char* index, float x) {
    GameObject& hand = scene.CreateGameObject(name);
    hand.transform().set_position({x, 1, 0.5f});
    auto& meter = hand.AddComponent<Meter>();
    for (const char* tip : {thumb, index}) {
        GameObject& finger = scene.CreateGameObject(tip, &hand);
        auto& sphere = finger.AddComponent<SphereCollider>();
        sphere.radius = 0.008f;
        sphere.isTrigger = true;
        (tip == thumb ? meter.Thumb : meter.OtherFingers.emplace_back()) = &finger;
    }
    // The index tip rests on the object under the hand, the thumb 3 cm beside it: touching, open.
    meter.Thumb->transform().set_localPosition({-0.03f, 0, 0});
}

Room BuildRoom() {
    Room room;
    auto owned = std::make_unique<Scene>("InteractionBench");
    Scene& scene = *owned;
    scene.CreateGameObject("GameDirector").AddComponent<GameDirector>();
    Hand<MyRightHandTracking>(scene, "RightHand", "Finger1", "Finger2", 0.2f);
    Hand<MyLeftHandTracking>(scene, "LeftHand", "Finger3", "Finger4", -0.2f);

    // A row of boards ahead of the head, nearest first; the one straight ahead is a gaze target.
    for (int i = 0; i < kColliders; ++i) {
        GameObject& board = scene.CreateGameObject("Board");
        board.transform().set_position({static_cast<float>(i % 20) * 0.5f - 5.0f,
                                        1.6f + static_cast<float>(i / 20) * 0.3f,
                                        3.0f + static_cast<float>(i % 7)});
        board.AddComponent<BoxCollider>().size = {0.4f, 0.25f, 0.05f};
    }
    GameObject& target = scene.CreateGameObject("Target");
    target.transform().set_position({0, 1.6f, 2.0f});
    target.AddComponent<BoxCollider>().size = {0.4f, 0.25f, 0.05f};
    target.AddComponent<EyeCastObject>().activatedTime = 1e9f; // looked at for the whole run
    GameObject& head = scene.CreateGameObject("CenterEyeAnchor");
    head.transform().set_position({0, 1.6f, 0});
    room.gaze = &head.AddComponent<EyeCast>();

    for (int i = 0; i < kGrabbables; ++i) {
        GameObject& object = scene.CreateGameObject("Grabbable");
        object.transform().set_position(
            {static_cast<float>(i % 10) * 0.12f - 0.6f, 1.0f, 0.5f + static_cast<float>(i / 10) * 0.12f});
        auto& volume = object.AddComponent<BoxCollider>();
        volume.size = {0.08f, 0.08f, 0.08f};
        volume.isTrigger = true;
        object.AddComponent<Rigidbody>().isKinematic = true;
        room.grabbables.push_back(&object.AddComponent<MyGrabbableObject>());
    }
    TheRuntime().SetScene(std::move(owned));
    for (int i = 0; i < 10; ++i)
        TheRuntime().RunFrame(); // starts, first contacts, the stays
    return room;
}

template <class Body> void CountAllocations(benchmark::State& state, Body body) {
    const long long before = bench::AllocationCount();
    for (auto _ : state)
        body();
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_EyeCastAmong200Colliders(benchmark::State& state) {
    Room room = BuildRoom();
    CountAllocations(state, [&] { room.gaze->Update(); });
    state.counters["colliders"] =
        static_cast<double>(TheRuntime().scene().System<PhysicsWorld>().colliderCount());
    state.counters["looking_at_target"] = room.gaze->active ? 1 : 0;
}
BENCHMARK(BM_EyeCastAmong200Colliders)->Unit(benchmark::kMicrosecond);

void BM_FiftyGrabbablesReadThePinches(benchmark::State& state) {
    Room room = BuildRoom();
    CountAllocations(state, [&] {
        for (MyGrabbableObject* grabbable : room.grabbables)
            grabbable->Update();
    });
    int touched = 0;
    for (const MyGrabbableObject* grabbable : room.grabbables)
        touched += grabbable->pravy_prst || grabbable->levy_prst;
    state.counters["touched"] = touched;
}
BENCHMARK(BM_FiftyGrabbablesReadThePinches)->Unit(benchmark::kMicrosecond);

// The whole frame: physics step with the fingertip contacts, the gaze, the 50 grabbables.
void BM_InteractionRoomFrame(benchmark::State& state) {
    BuildRoom();
    CountAllocations(state, [] { TheRuntime().RunFrame(); });
}
BENCHMARK(BM_InteractionRoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrel
