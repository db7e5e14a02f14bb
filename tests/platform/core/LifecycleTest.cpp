/*
 * Checks when components get their hooks and in what order. Probes write entries such as
 * "a1.Awake" into a journal owned by the test, which is cleared between steps so that a comparison
 * sees only what the last step caused. Switching an object on or off acts at once, while
 * destroying, loading a scene and quitting wait for the end of the frame. Probes may still write
 * during teardown, so the journal has to be declared before the world or runtime that holds them.
 */
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tavrel;
using namespace tavrel::test;
using ::testing::ElementsAre;

namespace {

// Keeps the entries that end in hook, in their order. With the dot in ".Update", "before.Update"
// is kept and "before.LateUpdate" is not. The size test comes first because the subtraction is
// unsigned and would wrap for a shorter entry.
std::vector<std::string> Only(const std::vector<std::string>& journal, std::string_view hook) {
    std::vector<std::string> out;
    for (auto& entry : journal)
        if (entry.size() > hook.size() && entry.compare(entry.size() - hook.size(), hook.size(), hook) == 0)
            out.push_back(entry);
    return out;
}

} // namespace

TEST(Lifecycle, SceneOrderAcrossObjectsAndADeactivatedParent) {
    std::vector<std::string> journal;
    ScopedLogCapture log;
    Runtime runtime(60);
    auto scene = std::make_unique<Scene>();
    GameObject& a = scene->CreateGameObject("A");
    GameObject& hidden = scene->CreateGameObject("Hidden");
    GameObject& child = scene->CreateGameObject("Child", &hidden);
    AddProbe(a, journal, "a1");
    AddProbe(a, journal, "a2");
    AddProbe(child, journal, "child");
    // Done before the runtime gets the scene, so the child has had no chance to wake.
    hidden.SetActive(false);
    // Only ownership moves; the scene stays where it is, so the reference to hidden remains usable
    // below.
    runtime.SetScene(std::move(scene));
    runtime.RunFrame();
    // Awake and OnEnable per component in scene order; Start before the first Update; nothing under
    // the inactive parent.
    EXPECT_THAT(journal, ElementsAre("a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "a1.Start",
                                     "a2.Start", "a1.Update", "a2.Update", "a1.LateUpdate", "a2.LateUpdate"));
    journal.clear();
    // Awake and OnEnable run inside this call. Start waits for the next frame, where it comes
    // ahead of the updates, even those of objects earlier in the scene.
    hidden.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
    journal.clear();
    runtime.RunFrame();
    EXPECT_THAT(journal, ElementsAre("child.Start", "a1.Update", "a2.Update", "child.Update", "a1.LateUpdate",
                                     "a2.LateUpdate", "child.LateUpdate"));
    journal.clear();
    hidden.SetActive(false);
    runtime.RunFrame();
    EXPECT_THAT(journal,
                ElementsAre("child.OnDisable", "a1.Update", "a2.Update", "a1.LateUpdate", "a2.LateUpdate"));
}

TEST(Lifecycle, DisabledComponentStartsOnlyWhenEnabledAndAwakeRunsOnce) {
    std::vector<std::string> journal; // outlives the world, whose teardown still records
    TestWorld world;
    GameObject& object = world.Create("X");
    Probe& probe = AddProbe(object, journal, "p");
    // The world is already live, so AddProbe has woken and enabled the probe by now. Start has not
    // run yet and is held back until the probe is enabled again, which brings a second OnEnable
    // but no second Awake.
    probe.set_enabled(false);
    world.Frames(2);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable"));
    journal.clear();
    probe.set_enabled(true);
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still records
    TestWorld world;
    GameObject& parent = world.Create("Parent");
    GameObject& child = world.Create("Child", &parent);
    AddProbe(child, journal, "child");
    Ref<GameObject> childRef(child);
    world.Frames(1);
    journal.clear();
    // Destroying the parent takes the child with it. The child still gets its updates in the
    // coming frame, and its OnDisable and OnDestroy follow them.
    world.scene().Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    world.Frames(1);
    EXPECT_THAT(journal,
                ElementsAre("child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef.IsDestroyed());
    EXPECT_EQ(world.scene().Find("Parent"), nullptr);
}

TEST(Lifecycle, ExceptionInOneUpdateIsLoggedAndTheOthersStillRun) {
    struct Throws : Component {
        void Update() override { throw std::runtime_error("bad frame"); }
    };
    std::vector<std::string> journal; // outlives the world, whose teardown still records
    TestWorld world;
    AddProbe(world.Create("Before"), journal, "before");
    world.Create("Thrower").AddComponent<Throws>();
    AddProbe(world.Create("After"), journal, "after");
    world.Frames(2);
    // The thrower stands between the two probes in scene order, so "after.Update" shows that the
    // frame went on past the exception, and the second pair that the next frame ran too.
    EXPECT_EQ(Only(journal, ".Update"),
              (std::vector<std::string>{"before.Update", "after.Update", "before.Update", "after.Update"}));
    EXPECT_TRUE(world.Logged("Update"));
    EXPECT_TRUE(world.Logged("Thrower"));
    EXPECT_TRUE(world.Logged("bad frame"));
}

TEST(Lifecycle, DestroyedTargetReadsAsEmptyAndUsingItNamesTheObject) {
    std::vector<std::string> journal; // outlives the world, whose teardown still records
    TestWorld world;
    GameObject& object = world.Create("Bed");
    Ref<Probe> ref(AddProbe(object, journal, "p"));
    Ref<Probe> unset;
    world.scene().Destroy(object);
    world.Frames(1);
    EXPECT_FALSE(ref);
    // Testing the reference or calling get is quiet on a destroyed target; only the arrow throws.
    // The error names the object and the component type, so both names must be known after the
    // target is gone.
    EXPECT_EQ(ref.get(), nullptr);
    try {
        (void)ref->label;
        FAIL() << "expected MissingReferenceError";
    } catch (const MissingReferenceError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Bed"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Probe"));
    }
    // A reference that was never set throws the same type of error.
    EXPECT_THROW((void)unset->label, MissingReferenceError);
}

TEST(Lifecycle, OnlyComponentsThatOverrideAHookAreInItsPhase) {
    struct UpdateOnly : Component {
        void Update() override {}
    };
    // The mask is worked out from the type alone, without an instance. Probe also records Awake,
    // OnEnable, OnDisable and OnDestroy, but these have no bit here.
    EXPECT_EQ(Component::HookMaskOf<UpdateOnly>(), unsigned(kHookUpdate));
    EXPECT_EQ(Component::HookMaskOf<Probe>(), unsigned(kHookStart | kHookUpdate | kHookLateUpdate));
}

TEST(Lifecycle, FocusReachesActiveListeners) {
    struct Focus : Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool focus) override { seen.push_back(focus); }
    };
    TestWorld world;
    auto& active = world.Create("A").AddComponent<Focus>();
    GameObject& hiddenObject = world.Create("B");
    auto& hidden = hiddenObject.AddComponent<Focus>();
    hiddenObject.SetActive(false);
    world.Frames(1);
    // No frame runs between these calls and the checks, so the listeners are called inside
    // SetFocus.
    world.runtime.SetFocus(false);
    world.runtime.SetFocus(true);
    EXPECT_EQ(active.seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hidden.seen.empty());
}

TEST(Lifecycle, SceneLoadAndQuitHappenAtTheEndOfTheFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still records
    TestWorld world;
    AddProbe(world.Create("Old"), journal, "old");
    // The loader returns a scene the runtime does not hold yet, so its probe stays silent until
    // the runtime takes it over.
    world.runtime.SetSceneLoader([&](const std::string& name) {
        auto next = std::make_unique<Scene>(name);
        AddProbe(next->CreateGameObject("New"), journal, "new");
        return next;
    });
    world.Frames(1);
    journal.clear();
    // A name with path parts is refused when it is requested, and no load is left waiting.
    EXPECT_FALSE(world.runtime.RequestSceneLoad("../etc/passwd"));
    EXPECT_TRUE(world.runtime.RequestSceneLoad("Structure_01"));
    world.runtime.RequestQuit();
    EXPECT_FALSE(world.runtime.quit());
    // The old scene gets its updates and is torn down completely before the new one wakes. The new
    // probe has no Start yet, as that belongs to a frame of its own scene. The quit request does
    // not cancel the load.
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy",
                                     "new.Awake", "new.OnEnable"));
    EXPECT_EQ(world.scene().name(), "Structure_01");
    EXPECT_TRUE(world.runtime.quit());
}
