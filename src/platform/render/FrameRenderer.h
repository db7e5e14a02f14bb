#pragma once
// Draws a scene as one camera sees it into the bound framebuffer: opaque meshes first (grouped by
// mesh and texture), then transparent meshes and UI back to front. Needs a current GL context for
// its whole life.
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlProgram.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavrel {

struct FrameStats {
    int drawCalls = 0;
    int stateChanges = 0; // program, vertex array, texture, blend, depth-write and culling switches
    int meshes = 0;
    int uiQuads = 0;
};

class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Gather and Submit in one; the viewport is `width` x `height`.
    void Render(const Scene& scene, const Camera& camera, int width, int height);
    // Walks the scene once, computing each active object's world matrix a single time.
    void Gather(const Scene& scene);
    // Clears to the camera's colour and draws what Gather found.
    void Submit(const Camera& camera, int width, int height);
    const FrameStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        unsigned vertexArray = 0, vertices = 0, indices = 0;
        int indexCount = 0;
    };
    struct CachedTexture {
        std::weak_ptr<const Texture> source;
        unsigned id = 0;
    };
    struct Transparent {
        float distance;
        std::uint32_t order;
        std::int32_t mesh; // index into meshes, or -1 - index into uiRanges
    };
    void GatherObject(const GameObject& object, const DrawContext& parent);
    unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
    void UseProgram(const GlProgram& program);
    void BindVertexArray(unsigned id);
    void BindTexture(unsigned id);
    void SetBlend(bool on);
    void SetDepthWrite(bool on);
    void SetCulling(bool on);
    void DrawMesh(const MeshDraw& draw);
    void DrawUi(const UiRange& range);
    void UploadUiVertices();

    DrawList list_;
    FrameStats stats_;
    GlProgram meshProgram_, uiProgram_;
    std::array<GpuMesh, kMeshKindCount> meshes_{};
    unsigned uiVertexArray_ = 0, uiBuffer_ = 0;
    std::size_t uiCapacity_ = 0;
    unsigned white_ = 0;
    std::unordered_map<const Texture*, CachedTexture> textures_;
    std::vector<std::uint32_t> opaque_;
    std::vector<Transparent> transparent_;
    glm::mat4 view_{1.0f};
    // Current GL state, so repeated binds are skipped and counted once.
    unsigned program_ = 0, vertexArray_ = 0, texture_ = 0;
    int blend_ = -1, depthWrite_ = -1, culling_ = -1;
    // Uniform locations.
    int meshModel_, meshViewProjection_, meshNormalMatrix_, meshColor_, meshTextured_, meshUnlit_,
        meshLightDirection_, meshLightColor_, meshAmbient_, uiView_, uiProjection_;
};

} // namespace tavrel
