// The glue between the runtime and component code: operations invoked by name, event lists whose
// target has gone, structural changes made while a phase runs, the error guard's line and the input
// hook's place in the frame.
#include "platform/core/ErrorGuard.h"
#include "platform/core/EventList.h"
#include "platform/reflect/InvokeByName.h"
#include "platform/reflect/Reflect.h"
#include "support/TestTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrel {
namespace {

using test::TestWorld;

class Bell : public Component {
public:
    int rings = 0;
    double rungAt = -1;
    void Ring() {
        ++rings;
        rungAt = clock().time();
    }
};

TAVREL_TEST_REGISTER(GlueTestBell) {
    registry.Component<Bell>("GlueTestBell").Method("Ring", &Bell::Ring);
}

TEST(InvokeByName, CallsTheNamedOperationAfterTheDelayAndRefusesUnknownNames) {
    TestWorld world(50);
    Bell& bell = world.Create("Bell").AddComponent<Bell>();
    world.Frames(1);
    InvokeByName(bell, "Ring", 0.2);
    world.Frames(9);
    EXPECT_EQ(bell.rings, 0);
    world.Frames(2);
    EXPECT_EQ(bell.rings, 1);
    EXPECT_NEAR(bell.rungAt, 0.2, 1e-6);

    InvokeByName(bell, "Toll", 0);
    EXPECT_TRUE(world.Logged("Invoke: GlueTestBell has no operation Toll() to call"));
}

TEST(EventListCalls, ADestroyedTargetIsSkippedAndTheRestStillRun) {
    TestWorld world;
    Bell& first = world.Create("First").AddComponent<Bell>();
    Bell& second = world.Create("Second").AddComponent<Bell>();
    EventList list;
    for (Bell* bell : {&first, &second})
        list.AddPersistentCall(
            {Ref<Object>(bell), "GlueTestBell.Ring", [](Object& o) { static_cast<Bell&>(o).Ring(); }});
    int listened = 0;
    list.AddListener([&] { ++listened; });

    world.scene().Destroy(first.gameObject());
    world.Frames(1);
    list.Invoke();
    EXPECT_EQ(second.rings, 1);
    EXPECT_EQ(listened, 1);
    EXPECT_TRUE(world.Logged("Event call GlueTestBell.Ring skipped: its target has been destroyed"));
}

// Adds a probe while the update phase walks its list: the newcomer starts and updates from the next
// frame, never in the middle of the phase that made it.
class Spawner : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        test::AddProbe(gameObject().scene().CreateGameObject("Late"), *journal, "late");
    }
};

TEST(StructuralChange, AComponentMadeDuringUpdateRunsFromTheNextFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
    TestWorld world;
    world.Create("Spawner").AddComponent<Spawner>().journal = &journal;
    world.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    journal.clear();
    world.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST(ErrorGuard, WritesOneLineWithTheObjectTheHookAndTheException) {
    TestWorld world;
    Bell& bell = world.Create("Tower").AddComponent<Bell>();
    EXPECT_FALSE(Guarded(&bell, "Ring", [] { throw std::runtime_error("rope snapped"); }));
    EXPECT_TRUE(world.Logged("Exception in GlueTestBell at Tower (Ring): std::runtime_error: rope snapped"));
    EXPECT_TRUE(Guarded(nullptr, "frame start", [] {}));
}

TEST(InputHook, RunsEveryFrameAfterTheFixedStepsAndBeforeUpdate) {
    std::vector<std::string> journal;
    TestWorld world(50);
    test::AddProbe(world.Create("Probe"), journal, "probe");
    world.Frames(1);
    journal.clear();
    world.runtime.SetInputHook([&] {
        journal.push_back("input");
        world.runtime.input().PressKey(KeyCode::Space);
    });
    bool sawKey = false;
    world.Frames(1);
    sawKey = world.runtime.input().GetKeyUp(KeyCode::Space);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "probe.Update", "probe.LateUpdate"}));
    EXPECT_TRUE(sawKey) << "a key pressed in the input phase is released at the end of its frame";
}

} // namespace
} // namespace tavrel
