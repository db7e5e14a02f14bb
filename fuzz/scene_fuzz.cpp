// Any bytes as a scene file: the loader must report errors or give a scene, never crash; a scene that
// loads must then run a few frames.
#include "QuietRuntime.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneLoader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Named inside scenes/ so prefab references resolve against the real prefabs when run from the
    // repository root.
    auto result = tavrel::LoadSceneText(text, "scenes/fuzz.json");
    if (result.ok() == !result.errors.empty()) std::abort(); // a scene and errors, or neither
    if (!result.ok()) return 0;
    tavrel::Runtime runtime(60);
    runtime.SetScene(std::move(result.scene));
    for (int i = 0; i < 3; ++i)
        runtime.RunFrame();
    return 0;
}
