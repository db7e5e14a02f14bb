// A shown run whose frames take longer than 1/fps keeps simulated time with the wall clock by
// running up to four frames per displayed one, only the last of them drawn.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <thread>

namespace tavrel {
namespace {

class SlowFrames : public Component {
public:
    int frames = 0;
    void Update() override {
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // three frames' worth at 100 fps
    }
};

class DrawCounter : public SceneSystem {
public:
    explicit DrawCounter(Scene&) {}
    int drawn = 0;
    void OnRender() override { ++drawn; }
};

TEST(RealtimeRun, LateFramesAreCaughtUpWithoutDrawingEachOne) {
    test::TestWorld world(100);
    auto& slow = world.Create("Slow").AddComponent<SlowFrames>();
    auto& draws = world.scene().System<DrawCounter>();
    world.runtime.set_realtime(true);
    world.Frames(24);
    EXPECT_EQ(slow.frames, 24) << "every frame still runs its logic";
    EXPECT_LT(draws.drawn, 24) << "late frames are caught up undrawn";
    EXPECT_GE(draws.drawn, 24 / 4) << "at most four frames for each one drawn";
}

} // namespace
} // namespace tavrel
