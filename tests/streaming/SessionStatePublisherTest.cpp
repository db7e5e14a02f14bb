#include "streaming/SessionStatePublisher.h"

#include "interaction/EyeCast.h"
#include "interaction/MyGrabbableObject.h"
#include "platform/reflect/ValueType.h"
#include "session/ProgressManager.h"
#include "streaming/CastState.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tavrel::test {
namespace {

// The components' state is set by hand: the publisher only reads it, whatever drives it.
TEST(SessionStatePublisher, PublishesTheStepTheGazeAndWhatEachHandIsOn) {
    TestWorld world;
    ProgressManager& progress = world.Create("Progress").AddComponent<ProgressManager>();
    progress.progress.resize(3);
    progress.progress[1].name = "Side rail up and brakes on";
    progress.progress[1].bools = {true, false};
    progress.index = 1;
    EyeCast& gaze = world.Create("Eye").AddComponent<EyeCast>();
    GameObject& rail = world.Create("SideRail", &world.Create("Bed"));
    gaze.hitTarget = rail;
    MyGrabbableObject& held = world.Create("Cup").AddComponent<MyGrabbableObject>();
    held.handGrabbed = MyGrabbableObject::Hand::Right;
    MyGrabbableObject& touched = world.Create("Pillow").AddComponent<MyGrabbableObject>();
    touched.levy_prst = true;
    SessionStatePublisher& publisher = world.Create("Cast").AddComponent<SessionStatePublisher>();
    publisher.Start();

    publisher.LateUpdate();
    const Json state = Json::parse(world.runtime.context().Service<CastState>().json());
    EXPECT_EQ(state["scene"], "Test");
    EXPECT_EQ(state["step"]["index"], 1);
    EXPECT_EQ(state["step"]["count"], 3);
    EXPECT_EQ(state["step"]["instruction"], "Side rail up and brakes on");
    EXPECT_EQ(state["step"]["conditions"], Json::array({true, false}));
    EXPECT_EQ(state["gaze"], "Bed/SideRail");
    EXPECT_EQ(state["hands"]["left"], "Pillow");
    EXPECT_EQ(state["hands"]["right"], "Cup");

    progress.index = 3; // every step done
    gaze.hitTarget = nullptr;
    const Json done = Json::parse(publisher.StateJson());
    EXPECT_EQ(done["step"]["instruction"], "");
    EXPECT_EQ(done["step"]["conditions"], Json::array());
    EXPECT_TRUE(done["gaze"].is_null());
}

} // namespace
} // namespace tavrel::test
