// Trigger-heavy physics steps as a hand-tracked user sees them: a panel of 200 touch volumes and
// eight fingertip spheres. Also counts heap allocations per step (global operator new and Bullet's
// allocator); a steady state must allocate nothing.
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

namespace tavrel {
namespace {

// Stands in for a touch button: listens to all three trigger calls.
class TouchCounter final : public Component {
public:
    long long calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
};

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kPitch = 0.06f;
constexpr int kFingers = 8;

struct Panel {
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
    std::array<Transform*, kFingers> fingers{};
    std::vector<TouchCounter*> counters;
    long long Calls() const {
        long long sum = 0;
        for (auto* counter : counters)
            sum += counter->calls;
        return sum;
    }
};

Runtime& TheRuntime() {
    static Runtime runtime(72);
    return runtime;
}

// 200 volumes on a 1.2 m x 0.6 m panel, fingertips on a rig hierarchy as the tracked hands are.
Panel BuildPanel() {
    Panel panel;
    auto owned = std::make_unique<Scene>("PhysicsBench");
    Scene& scene = *owned;
    GameObject& board = scene.CreateGameObject("Panel");
    board.transform().set_position({0, 1.2f, 0.5f});
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            GameObject& button = scene.CreateGameObject("Button", &board);
            button.transform().set_localPosition({(static_cast<float>(column) - kColumns / 2.0f) * kPitch,
                                                  (static_cast<float>(row) - kRows / 2.0f) * kPitch, 0});
            auto& volume = button.AddComponent<BoxCollider>();
            volume.size = {0.04f, 0.04f, 0.02f};
            volume.isTrigger = true;
            panel.counters.push_back(&button.AddComponent<TouchCounter>());
        }
    GameObject& rig = scene.CreateGameObject("Rig");
    for (int hand = 0; hand < 2; ++hand) {
        GameObject& palm = scene.CreateGameObject(hand ? "RightHand" : "LeftHand", &rig);
        for (int finger = 0; finger < kFingers / 2; ++finger) {
            GameObject& tip = scene.CreateGameObject("Finger", &palm);
            auto& sphere = tip.AddComponent<SphereCollider>();
            sphere.radius = 0.008f;
            sphere.isTrigger = true;
            tip.AddComponent<TouchCounter>();
            panel.fingers[static_cast<std::size_t>(hand * kFingers / 2 + finger)] = &tip.transform();
        }
    }
    TheRuntime().SetScene(std::move(owned));
    panel.scene = &TheRuntime().scene();
    panel.world = &panel.scene->System<PhysicsWorld>();
    return panel;
}

// Finger i sweeps across the panel on its own row; even fingers press into the panel plane and
// odd ones hover in front of it, so about half of them touch volumes at any time.
void PlaceFingers(Panel& panel, float t) {
    for (int i = 0; i < kFingers; ++i) {
        const float x = 0.55f * std::sin(t * 1.7f + static_cast<float>(i));
        const float y = 1.2f + (static_cast<float>(i) - kFingers / 2.0f) * kPitch;
        const float z = 0.5f + (i % 2 == 0 ? 0.0f : -0.05f);
        panel.fingers[static_cast<std::size_t>(i)]->set_position({x, y, z});
    }
}

void BM_TriggerStepMovingFingers(benchmark::State& state) {
    Panel panel = BuildPanel();
    float t = 0;
    PlaceFingers(panel, t);
    panel.world->Step(0.02f);
    const long long before = panel.Calls();
    for (auto _ : state) {
        t += 0.02f;
        PlaceFingers(panel, t);
        panel.world->Step(0.02f);
    }
    state.counters["trigger_calls_per_step"] = benchmark::Counter(
        static_cast<double>(panel.Calls() - before) / static_cast<double>(state.iterations()));
    state.counters["colliders"] = static_cast<double>(panel.world->colliderCount());
}
BENCHMARK(BM_TriggerStepMovingFingers)->Unit(benchmark::kMicrosecond);

// Everything at rest, fingers resting inside volumes: only stays. Must not allocate.
void BM_TriggerStepAtRest(benchmark::State& state) {
    Panel panel = BuildPanel();
    PlaceFingers(panel, 0);
    for (int i = 0; i < 20; ++i)
        panel.world->Step(0.02f);
    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
        panel.world->Step(0.02f);
    const long long allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["open_contacts"] = static_cast<double>(panel.world->contactCount());
}
BENCHMARK(BM_TriggerStepAtRest)->Unit(benchmark::kMicrosecond);

// Moving fingers after one full cycle of their path, so every pair they meet has been seen once.
void BM_AllocationsMovingSteadyState(benchmark::State& state) {
    Panel panel = BuildPanel();
    const int cycle = static_cast<int>(2 * 3.14159265f / 1.7f / 0.02f) + 1;
    float t = 0;
    for (int i = 0; i < 2 * cycle; ++i) {
        t += 0.02f;
        PlaceFingers(panel, t);
        panel.world->Step(0.02f);
    }
    const long long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        t += 0.02f;
        PlaceFingers(panel, t);
        panel.world->Step(0.02f);
    }
    const long long allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AllocationsMovingSteadyState)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrel
