#pragma once
// A headless GL context for pixel tests, with a camera at the origin looking along +Z. Tests skip
// with the reason where the machine has no GL driver.
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tavrel::test {

using Rgb = std::array<int, 3>;

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        graphics = Graphics::CreateHeadless(error);
        if (!graphics) GTEST_SKIP() << "no headless GL here: " << error;
        GameObject& eye = world.Create("Eye");
        eye.set_tag("MainCamera");
        camera = &eye.AddComponent<Camera>();
        camera->clearColor = {0, 0, 1, 1};
    }

    Renderer& Add(const std::string& name, MeshKind mesh, Vector3 position, Color color,
                  Vector3 size = {1, 1, 1}) {
        GameObject& object = world.Create(name);
        object.transform().set_position(position);
        auto& renderer = object.AddComponent<Renderer>();
        renderer.mesh = mesh;
        renderer.size = size;
        renderer.set_color(color);
        return renderer;
    }

    void Draw(int w = kWidth, int h = kHeight) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w * h * 3), 0);
        graphics->Capture(world.scene(), *camera, w, h, pixels);
    }

    Rgb At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    Rgb Centre() const { return At(width / 2, height / 2); }
    // Pixels of the last picture for which `match` holds.
    template <class Match> int Count(Match match) const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += match(At(x, y)) ? 1 : 0;
        return count;
    }

    static constexpr int kWidth = 64, kHeight = 48;
    int width = kWidth, height = kHeight;
    // The graphics outlive the world: components that capture release their reads when they go.
    std::unique_ptr<Graphics> graphics;
    TestWorld world;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

} // namespace tavrel::test
