#pragma once
// Draws a scene into the bound framebuffer: Gather walks the scene once into draw lists, Submit
// draws them for one view, culled to its frustum: opaque meshes first (sorted by mesh and texture,
// each run of one mesh and texture one instanced draw), then transparent meshes and UI back to
// front (consecutive UI ranges of one texture in one draw). Gather once and Submit once per eye to
// draw a stereo frame. Needs a current GL context for its whole life.
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderView.h"

#include <array>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace tavrel {

struct FrameStats {
    int drawCalls = 0;
    int stateChanges = 0; // program, vertex array, texture, blend, depth-write and culling switches
    int meshes = 0;       // drawn, after culling
    int culled = 0;       // meshes and UI ranges outside the view
    int uiQuads = 0;      // gathered
};

class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Gather and Submit in one, as `camera` sees the scene in a `width` x `height` viewport.
    void Render(const Scene& scene, const Camera& camera, int width, int height);
    // Walks the scene once, computing each active object's world matrix and bounds a single time.
    void Gather(const Scene& scene);
    // Clears the view's viewport to its colour and draws what the last Gather found and the view
    // can see. May be called again with another view (the other eye) without gathering again.
    void Submit(const RenderView& view);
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
    // What the mesh program reads per instance.
    struct MeshInstance {
        Matrix4 model;
        glm::mat3 normalMatrix;
        Color color;
        float unlit;
    };
    void GatherObject(const GameObject& object, const DrawContext& parent);
    const DrawHooks* HooksOf(const Component& component);
    unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
    void UseProgram(const GlProgram& program);
    void BindVertexArray(unsigned id);
    void BindTexture(unsigned id);
    void SetBlend(bool on);
    void SetDepthWrite(bool on);
    void SetCulling(bool on);
    void Cull(const Frustum& frustum);
    void FillInstances();
    void SetLighting();
    static GpuMesh UploadMesh(const MeshData& data);
    static void DeleteMesh(GpuMesh& mesh);
    const GpuMesh& MeshFor(const MeshDraw& draw);
    void DrawMeshes(const MeshDraw& first, std::size_t firstInstance, std::size_t count);
    void DrawUi(std::size_t first, std::size_t end);
    void ReserveUiQuads(std::size_t quads);
    void Upload(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    DrawList list_;
    FrameStats stats_;
    GlProgram meshProgram_, uiProgram_;
    static constexpr int kMeshKinds = static_cast<int>(MeshKind::quad) + 1;
    std::array<GpuMesh, kMeshKinds> meshes_{};
    struct CustomMesh {
        std::weak_ptr<const MeshData> source;
        GpuMesh mesh;
    };
    std::unordered_map<const MeshData*, CustomMesh> customMeshes_;
    unsigned uiVertexArray_ = 0, uiBuffer_ = 0, uiIndices_ = 0, instanceBuffer_ = 0;
    std::size_t uiCapacity_ = 0, instanceCapacity_ = 0, uiIndexQuads_ = 0;
    unsigned white_ = 0;
    std::unordered_map<const Texture*, CachedTexture> textures_;
    std::unordered_map<const std::type_info*, const DrawHooks*> hooks_;
    std::vector<std::uint32_t> opaque_;
    std::vector<Transparent> transparent_;
    std::vector<MeshInstance> instances_; // in draw order: the opaque, then the transparent meshes
    std::vector<const void*> uiOffsets_;
    std::vector<int> uiCounts_;
    glm::mat4 view_{1.0f};
    // Current GL state, so repeated binds are skipped and counted once.
    unsigned program_ = 0, vertexArray_ = 0, texture_ = 0;
    int blend_ = -1, depthWrite_ = -1, culling_ = -1;
    // Uniform locations.
    int meshViewProjection_, meshTextured_, meshLightDirection_, meshLightColor_, meshAmbient_, uiView_,
        uiProjection_;
    int textured_ = -1;
};

} // namespace tavrel
