#pragma once
// What one frame draws, gathered by walking the scene once: meshes with their world matrices and
// flat UI quads already in world space (four vertices each, drawn as two triangles through a shared
// index pattern). Components outside this folder (canvas elements) add
// their own quads through a collector registered for their type, so the renderer needs to know no
// UI type. The lists keep their capacity between frames: after the first frames gathering
// allocates nothing.
#include "platform/assets/Texture.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace tavrel {

using Matrix4 = glm::mat4;

// State handed down the hierarchy while gathering: an object's world matrix and what the
// components above it set for their subtree.
struct DrawContext {
    Matrix4 world{1.0f};
    float alpha = 1.0f;        // product of the canvas-group alphas above
    float rectScale = 1.0f;    // metres per UI rectangle unit (1 outside canvases: sizes in metres)
    float fontScale = 0.001f;  // metres per font point
    std::uintptr_t canvas = 0; // the canvas being drawn (0: none); its elements sort as one
    Vector3 canvasOrigin{0};
};

struct MeshDraw {
    MeshKind mesh;
    std::shared_ptr<const MeshData> custom; // drawn instead of `mesh` when set
    Matrix4 model;
    Color color;
    std::shared_ptr<const Texture> texture;
    bool doubleSided;
    bool unlit;
    Bounds bounds; // world space, for culling
};

// A UI quad in its object's local plane (x right, y up), placed by the context's world matrix.
struct UiQuad {
    Vector2 min, max;                 // metres, in the object's plane
    Vector2 uvMin{0, 0}, uvMax{1, 1}; // uvMin at the top left
    Color color{1, 1, 1, 1};
    const std::shared_ptr<const Texture>* texture = nullptr; // none: the plain colour
    bool rounded = false;
    Vector4 radii{0}; // metres: top left, top right, bottom left, bottom right
    float slant = 0;  // horizontal shift of the top edge per metre of height (oblique text)
};

struct UiVertex {
    Vector3 position;
    Vector4 color;
    Vector2 uv;
    Vector2 local; // from the quad's centre, metres
    Vector2 half;  // half the quad's size, metres
    Vector4 radii; // rounded corners; all zero for a plain quad
    float rounded; // 1 for a rounded box
};

struct UiRange {
    std::shared_ptr<const Texture> texture;
    std::uint32_t first = 0,
                  count = 0; // quads: four vertices each, top left, top right, bottom right, bottom left
    Vector3 sortPosition{0};
    std::uintptr_t canvas = 0;
    Vector3 min{0}, max{0}; // world-space corners of the box around its vertices
};

// The first enabled light met while gathering; without one the renderer uses its default.
struct LightSetting {
    bool found = false;
    Vector3 direction{0, -1, 0}; // the way the light travels, world space
    Vector3 color{1, 1, 1};
    Vector3 ambient{0.4f, 0.4f, 0.4f};
};

class DrawList {
public:
    void Clear();
    void AddMesh(MeshKind mesh, const Matrix4& model, const Material& material, float alpha,
                 const std::shared_ptr<const MeshData>& custom = nullptr);
    void AddUiQuad(const DrawContext& context, const UiQuad& quad);

    std::vector<MeshDraw> meshes;
    std::vector<UiVertex> uiVertices;
    std::vector<UiRange> uiRanges;
    LightSetting light;
};

// How a component type draws, attached where the type registers (`.With(DrawHooks{...})`) and
// inherited by types derived from it. `enter` runs before the object's drawables and changes the
// context of the object and its subtree (canvas, canvas group); `collect` adds draws.
using DrawEnterFn = void (*)(const Component&, DrawContext&);
using DrawCollectFn = void (*)(const Component&, const DrawContext&, DrawList&);
struct DrawHooks {
    DrawEnterFn enter = nullptr;
    DrawCollectFn collect = nullptr;
};
// The hooks of the component's type or its nearest base; nullptr for a type that does not draw.
const DrawHooks* FindDrawHooks(const Component& component);

// How renderers and lights are gathered (FrameRenderer.cpp).
void CollectRenderer(const Component& component, const DrawContext& context, DrawList& list);
void CollectLight(const Component& component, const DrawContext& context, DrawList& list);

} // namespace tavrel
