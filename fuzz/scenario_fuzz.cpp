// Any bytes as a scenario file: reading must report errors or give a scenario, never crash; a
// scenario that reads then runs its first frames against a small scene, so calls, sets and
// expectations with odd values are exercised too.
#include "QuietRuntime.h"
#include "app/Scenario.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneLoader.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace {
constexpr std::string_view kScene = R"({ "format": "tavrel-scene/1", "name": "Fuzz", "objects": [
    { "name": "Ball", "transform": { "position": [0, 1, 0] },
      "components": [ { "type": "Renderer", "fields": { "mesh": "sphere" } },
                      { "type": "SphereCollider", "fields": { "radius": 0.2 } },
                      { "type": "Rigidbody" } ] },
    { "name": "Finger2", "components": [ { "type": "SphereCollider", "fields": { "radius": 0.01, "isTrigger": true } } ] } ] })";
constexpr int kFrames = 30;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<tavrel::LoadError> errors;
    auto scenario = tavrel::LoadScenarioText(text, "fuzz.json", errors);
    if (scenario.has_value() == !errors.empty()) std::abort(); // a scenario and errors, or neither
    if (!scenario) return 0;
    auto loaded = tavrel::LoadSceneText(kScene, "scenes/fuzz-scene.json");
    if (!loaded.ok()) std::abort();
    tavrel::Runtime runtime(60);
    runtime.SetScene(std::move(loaded.scene));
    tavrel::LogWatch watch(scenario->LogTexts());
    std::ostringstream narration;
    tavrel::ScenarioRunner runner(runtime, std::move(*scenario), watch, narration);
    runner.Install();
    for (int i = 0; i < kFrames && !runtime.quit(); ++i)
        runtime.RunFrame();
    return 0;
}
