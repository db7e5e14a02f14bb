/*
 * Walks the scene into a DrawList, then turns that list into OpenGL calls for one view. Gathering
 * passes a DrawContext down the hierarchy and lets component hooks change it or add draws. Submit
 * then culls and sorts indices into the list, writes the instances in that same order and uploads
 * instances and UI vertices before the first draw. The drawing loops rely on instances_ matching
 * opaque_ followed by the meshes in transparent_. Small setters compare with cached GL state and
 * skip repeats, so code that binds directly must keep those caches true.
 */
#include "platform/render/FrameRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Shaders.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace tavrel {

namespace {

// Light from above, behind and left of a viewer who looks along +Z.
const Vector3 kDefaultLightDirection = glm::normalize(Vector3(0.35f, -0.8f, 0.45f));

// Scale applies first, then rotation, then translation. With scale 2, a quarter turn about Y and
// position (5,0,0), the point (1,0,0) goes to (2,0,0), then (0,0,-2), then (5,0,-2).
Matrix4 LocalMatrix(const Transform& transform) {
    Matrix4 local =
        glm::translate(Matrix4(1.0f), transform.localPosition()) * glm::mat4_cast(transform.localRotation());
    return glm::scale(local, transform.localScale());
}

} // namespace

// `size` goes into the matrix of this draw and not into the context, so children do not inherit
// it. The cast relies on this hook being attached to Renderer types only.
void CollectRenderer(const Component& component, const DrawContext& context, DrawList& list) {
    const auto& renderer = static_cast<const Renderer&>(component);
    const Vector3 size = renderer.size;
    if (renderer.customMesh() || renderer.mesh != MeshKind::capsule) {
        list.AddMesh(renderer.mesh, glm::scale(context.world, size), renderer.material(), 1.0f,
                     renderer.customMesh());
        return;
    }
    // A capsule is a cylinder with a sphere at each end. For size (1,2,1) the diameter is 1 and
    // the middle 1, so spheres centred at -0.5 and 0.5 bring the height to 2. The clamp stops a
    // capsule that is wider than tall from getting a negative middle; both spheres then sit at the
    // centre.
    const float diameter = std::min(size.x, size.z);
    const float middle = std::max(size.y - diameter, 0.0f);
    list.AddMesh(MeshKind::cylinder, glm::scale(context.world, Vector3(size.x, middle, size.z)),
                 renderer.material(), 1.0f);
    for (float end : {-0.5f, 0.5f}) {
        const Matrix4 cap = glm::translate(context.world, Vector3(0, end * middle, 0));
        list.AddMesh(MeshKind::sphere, glm::scale(cap, Vector3(size.x, diameter, size.z)),
                     renderer.material(), 1.0f);
    }
}

void CollectLight(const Component& component, const DrawContext& context, DrawList& list) {
    // The first light in walk order wins, a parent before its children. DrawList::Clear resets the
    // flag for the next walk.
    if (list.light.found) return;
    const auto& light = static_cast<const Light&>(component);
    list.light.found = true;
    // The light shines along its object's +Z. A w of 0 leaves the position out, and normalizing
    // removes the scale of the hierarchy.
    list.light.direction = glm::normalize(Vector3(context.world * Vector4(0, 0, 1, 0)));
    list.light.color = Vector3(light.color) * light.intensity;
    list.light.ambient = Vector3(light.ambient);
}

FrameRenderer::FrameRenderer()
    : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment),
      uiProgram_(shaders::kUiVertex, shaders::kUiFragment) {
    meshViewProjection_ = meshProgram_.Uniform("uViewProjection");
    meshTextured_ = meshProgram_.Uniform("uTextured");
    meshLightDirection_ = meshProgram_.Uniform("uLightDirection");
    meshLightColor_ = meshProgram_.Uniform("uLightColor");
    meshAmbient_ = meshProgram_.Uniform("uAmbient");
    uiView_ = uiProgram_.Uniform("uView");
    uiProjection_ = uiProgram_.Uniform("uProjection");
    // glUniform1i writes to the program in use, so each program is bound before its sampler is
    // set. Unit 0 is the one Submit makes active before textures are bound.
    glUseProgram(meshProgram_.id());
    glUniform1i(meshProgram_.Uniform("uTexture"), 0);
    glUseProgram(uiProgram_.id());
    glUniform1i(uiProgram_.Uniform("uTexture"), 0);
    glUseProgram(0);

    glGenBuffers(1, &instanceBuffer_);
    // Meshes are stored by enum value and the array ends at MeshKind::quad, so a kind placed after
    // quad would need kMeshKinds to change.
    for (int kind = 0; kind < kMeshKinds; ++kind)
        meshes_[kind] = UploadMesh(BuildPrimitiveMesh(static_cast<MeshKind>(kind)));

    glGenVertexArrays(1, &uiVertexArray_);
    glBindVertexArray(uiVertexArray_);
    glGenBuffers(1, &uiBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glGenBuffers(1, &uiIndices_);
    struct Attribute {
        int size;
        std::size_t offset;
    };
    // The position in this table is the attribute location, so its order has to agree with the
    // inputs of the UI vertex shader. Offsets come from UiVertex, which lets its fields move
    // freely.
    const Attribute attributes[] = {{3, offsetof(UiVertex, position)}, {4, offsetof(UiVertex, color)},
                                    {2, offsetof(UiVertex, uv)},       {2, offsetof(UiVertex, local)},
                                    {2, offsetof(UiVertex, half)},     {4, offsetof(UiVertex, radii)},
                                    {1, offsetof(UiVertex, rounded)}};
    for (unsigned i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(attributes[i].offset));
    }
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with a single level the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The vertex array records the index buffer binding and, with each attribute pointer, the array
// buffer bound at that moment, so it must be bound first. It is still bound on return, without
// vertexArray_ being told; DrawMeshes binds the same one straight afterwards.
FrameRenderer::GpuMesh FrameRenderer::UploadMesh(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The per-instance attributes (model matrix columns 3-6, normal matrix 7-9, colour,
    // unlit) point into the instance buffer at each draw's first instance.
    for (unsigned location = 3; location <= 11; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    mesh.indexCount = static_cast<int>(data.indices.size());
    return mesh;
}

// OpenGL ignores names that are 0, and the reset clears the names, so deleting a mesh twice does
// no harm.
void FrameRenderer::DeleteMesh(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    mesh = {};
}

// A mesh of a model is uploaded the first time it is drawn and kept while it lives; one that has
// gone is replaced when its address comes back with new data.
const FrameRenderer::GpuMesh& FrameRenderer::MeshFor(const MeshDraw& draw) {
    if (!draw.custom) return meshes_[static_cast<int>(draw.mesh)];
    auto& entry = customMeshes_[draw.custom.get()];
    // A new map entry has an empty weak pointer, which also counts as expired, so a first draw and
    // a reused address take the same path. Only the second has GL objects to delete.
    if (entry.source.expired()) {
        if (entry.mesh.vertexArray) DeleteMesh(entry.mesh);
        entry.mesh = UploadMesh(*draw.custom);
        entry.source = draw.custom;
    }
    return entry.mesh;
}

// The cached names are deleted whether or not their sources still live, because the caches hold
// only weak pointers to them.
FrameRenderer::~FrameRenderer() {
    for (auto& [data, custom] : customMeshes_)
        DeleteMesh(custom.mesh);
    for (auto& mesh : meshes_)
        DeleteMesh(mesh);
    glDeleteVertexArrays(1, &uiVertexArray_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteBuffers(1, &uiIndices_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &white_);
    for (auto& [key, cached] : textures_)
        glDeleteTextures(1, &cached.id);
}

void FrameRenderer::Render(const Scene& scene, const Camera& camera, int width, int height) {
    Gather(scene);
    Submit(RenderView::OfCamera(camera, width, height));
}

void FrameRenderer::Gather(const Scene& scene) {
    list_.Clear();
    const DrawContext root;
    for (const auto& object : scene.roots())
        GatherObject(*object, root);
}

// An inactive or dying object hides its whole subtree. The context is a copy, so what a hook
// changes here reaches the children but never the parent or the siblings.
void FrameRenderer::GatherObject(const GameObject& object, const DrawContext& parent) {
    if (!object.activeSelf() || object.destroying()) return;
    DrawContext context = parent;
    context.world = parent.world * LocalMatrix(object.transform());
    const auto& components = object.components();
    // All enter hooks run before any collect hook, so the order of components on an object does
    // not matter: an alpha set by the last component still applies to quads added by the first.
    for (const auto& component : components)
        if (component->enabled())
            if (const DrawHooks* hooks = HooksOf(*component); hooks && hooks->enter)
                hooks->enter(*component, context);
    for (const auto& component : components)
        if (component->enabled())
            if (const DrawHooks* hooks = HooksOf(*component); hooks && hooks->collect)
                hooks->collect(*component, context, list_);
    for (const auto& child : object.children())
        GatherObject(*child, context);
}

// The answer is kept for the renderer's life, nullptr included, so a type has to be registered
// before one of its components is first gathered.
const DrawHooks* FrameRenderer::HooksOf(const Component& component) {
    // Hashing a type's name for every component of every frame cost more than the rest of the walk.
    auto [found, added] = hooks_.try_emplace(&typeid(component), nullptr);
    if (added) found->second = FindDrawHooks(component);
    return found->second;
}

// Returns white_ for a missing or empty texture, which DrawMeshes recognises as untextured. A
// first use uploads the pixels and binds the texture directly, so texture_ is updated here to keep
// the next BindTexture correct.
unsigned FrameRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return white_;
    CachedTexture& cached = textures_[texture.get()];
    if (cached.id && !cached.source.expired()) return cached.id;
    // A new texture, or a freed one whose address was reused: upload (again).
    if (!cached.id) glGenTextures(1, &cached.id);
    cached.source = texture;
    glBindTexture(GL_TEXTURE_2D, cached.id);
    texture_ = cached.id;
    // Another user of the context may have changed the row alignment. With 8, a row of 3 pixels
    // (12 bytes) would be read as 16 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels.data());
    // The mipmaps are built from the level just uploaded, so this has to follow glTexImage2D; the
    // minifying filter below needs the full chain.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return cached.id;
}

void FrameRenderer::UseProgram(const GlProgram& program) {
    if (program_ == program.id()) return;
    glUseProgram(program_ = program.id());
    ++stats_.stateChanges;
}

void FrameRenderer::BindVertexArray(unsigned id) {
    if (vertexArray_ == id) return;
    glBindVertexArray(vertexArray_ = id);
    ++stats_.stateChanges;
}

void FrameRenderer::BindTexture(unsigned id) {
    if (texture_ == id) return;
    glBindTexture(GL_TEXTURE_2D, texture_ = id);
    ++stats_.stateChanges;
}

// The cached value is -1 after Submit resets it, which equals neither 0 nor 1, so the first call
// always reaches OpenGL. Depth writing and culling work the same way.
void FrameRenderer::SetBlend(bool on) {
    if (blend_ == int(on)) return;
    blend_ = on;
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    ++stats_.stateChanges;
}

void FrameRenderer::SetDepthWrite(bool on) {
    if (depthWrite_ == int(on)) return;
    depthWrite_ = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    ++stats_.stateChanges;
}

void FrameRenderer::SetCulling(bool on) {
    if (culling_ == int(on)) return;
    culling_ = on;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    ++stats_.stateChanges;
}

namespace {
// Draws that can share one instanced call: the same mesh, texture and face culling.
bool SameBatch(const MeshDraw& a, const MeshDraw& b) {
    // Matrix, colour and the unlit flag may differ within a batch because they are read per
    // instance.
    return a.mesh == b.mesh && a.custom == b.custom && a.texture == b.texture &&
           a.doubleSided == b.doubleSided;
}

// The UI vertex shader pulls each vertex this much towards the eye, which can bring one just
// beyond the far plane inside it.
constexpr float kUiPull = 0.012f;
} // namespace

// Grows by at least doubling, so a slowly growing scene seldom reallocates: with a capacity of
// 1000 bytes, 1100 makes it 2000 and 5000 makes it 5000. `capacity` must belong to `buffer`.
// Nothing is uploaded for an empty list.
void FrameRenderer::Upload(unsigned buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, 2 * capacity);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void FrameRenderer::DrawMeshes(const MeshDraw& first, std::size_t firstInstance, std::size_t count) {
    // Fetched before anything is bound, as a first draw uploads the mesh and changes both the
    // vertex array and the array buffer.
    const GpuMesh& mesh = MeshFor(first);
    // Quads and planes have one side; drawing them from behind shows nothing, as expected.
    SetCulling(!first.doubleSided);
    BindVertexArray(mesh.vertexArray);
    const unsigned texture = TextureFor(first.texture);
    BindTexture(texture);
    // The uniform belongs to the mesh program, which must be in use here. Its value survives a
    // switch to the UI program and back, so textured_ stays right across both.
    if (textured_ != int(texture != white_)) glUniform1i(meshTextured_, textured_ = texture != white_);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The instanced call always starts at instance 0, so the attributes are moved to the batch
    // instead: a batch starting at instance 3 reads from 3 * sizeof(MeshInstance). The pointers
    // capture the bound array buffer, which is why the instance buffer is bound just above.
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    auto point = [&](unsigned location, int size, std::size_t offset) {
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(base + offset));
    };
    for (unsigned column = 0; column < 4; ++column)
        point(3 + column, 4, offsetof(MeshInstance, model) + column * sizeof(Vector4));
    for (unsigned column = 0; column < 3; ++column)
        point(7 + column, 3, offsetof(MeshInstance, normalMatrix) + column * sizeof(Vector3));
    point(10, 4, offsetof(MeshInstance, color));
    point(11, 1, offsetof(MeshInstance, unlit));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats_.drawCalls;
}

// The pattern depends only on the number of quads, so it is rebuilt just when more are needed.
// With room for 100 quads, a request for 120 makes 200. Quad 1 gets the indices 4, 5, 6, 4, 6, 7.
void FrameRenderer::ReserveUiQuads(std::size_t quads) {
    if (quads <= uiIndexQuads_) return;
    uiIndexQuads_ = std::max(quads, 2 * uiIndexQuads_);
    // Each quad's corners go top left, top right, bottom right, bottom left: two triangles that
    // share the diagonal.
    std::vector<std::uint32_t> indices;
    indices.reserve(uiIndexQuads_ * 6);
    for (std::uint32_t quad = 0; quad < uiIndexQuads_; ++quad)
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(4 * quad + corner);
    // The index buffer binding is part of the vertex array, so the UI one has to be bound before
    // it.
    BindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

// Draws the entries from `first` up to but not including `end`, which must all be UI ranges with
// one texture: only the first one's texture is bound.
void FrameRenderer::DrawUi(std::size_t first, std::size_t end) {
    // UI faces are readable from the front and stay visible from behind.
    SetCulling(false);
    BindVertexArray(uiVertexArray_);
    const UiRange& head = list_.uiRanges[static_cast<std::size_t>(-1 - transparent_[first].mesh)];
    BindTexture(TextureFor(head.texture));
    uiOffsets_.clear();
    uiCounts_.clear();
    // Six indices of four bytes make a quad, so a range starting at quad 10 with 3 quads gets the
    // byte offset 240 and 18 indices.
    for (std::size_t i = first; i < end; ++i) {
        const UiRange& range = list_.uiRanges[static_cast<std::size_t>(-1 - transparent_[i].mesh)];
        uiOffsets_.push_back(
            reinterpret_cast<const void*>(std::uintptr_t{range.first} * 6 * sizeof(std::uint32_t)));
        uiCounts_.push_back(static_cast<int>(range.count * 6));
    }
    glMultiDrawElements(GL_TRIANGLES, uiCounts_.data(), GL_UNSIGNED_INT, uiOffsets_.data(),
                        static_cast<GLsizei>(uiOffsets_.size()));
    ++stats_.drawCalls;
}

// Fills opaque_ and transparent_ with what the frustum touches and sorts both. Uses view_, which
// Submit must have set for this view.
void FrameRenderer::Cull(const Frustum& frustum) {
    opaque_.clear();
    transparent_.clear();
    // The eye looks along -Z in view space, so the sign is turned to make larger values farther
    // away.
    auto distance = [&](const Vector3& position) { return -(view_ * Vector4(position, 1)).z; };
    for (std::uint32_t i = 0; i < list_.meshes.size(); ++i) {
        const MeshDraw& draw = list_.meshes[i];
        if (!frustum.Intersects(draw.bounds)) {
            ++stats_.culled;
            continue;
        }
        if (draw.color.w >= 1.0f)
            opaque_.push_back(i);
        else
            transparent_.push_back({distance(Vector3(draw.model[3])), i, static_cast<std::int32_t>(i)});
    }
    // UI ranges are numbered after all meshes, so at equal distance a mesh draws before the UI.
    // With 5 meshes, range 2 gets order 7 and is stored as -3, which -1 - (-3) turns back into 2.
    const auto meshCount = static_cast<std::uint32_t>(list_.meshes.size());
    for (std::uint32_t i = 0; i < list_.uiRanges.size(); ++i) {
        const UiRange& range = list_.uiRanges[i];
        if (!frustum.Intersects(Bounds::FromMinMax(range.min - kUiPull, range.max + kUiPull))) {
            ++stats_.culled;
            continue;
        }
        transparent_.push_back(
            {distance(range.sortPosition), meshCount + i, -1 - static_cast<std::int32_t>(i)});
    }
    stats_.meshes = static_cast<int>(opaque_.size());

    // Opaque: grouped so that consecutive draws share the mesh and the texture.
    std::sort(opaque_.begin(), opaque_.end(), [&](std::uint32_t a, std::uint32_t b) {
        // Comparing pointers gives no meaningful order between groups, but it brings equal ones
        // together. The final index comparison keeps draws of one group in scene order.
        const MeshDraw& x = list_.meshes[a];
        const MeshDraw& y = list_.meshes[b];
        if (x.custom != y.custom) return x.custom.get() < y.custom.get();
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.texture != y.texture) return x.texture.get() < y.texture.get();
        return a < b;
    });
    // Transparent: farthest first; equal distances keep scene order, so a canvas draws its
    // elements in hierarchy order.
    std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
}

// Writes one instance per visible mesh and none for UI entries, in the order Submit draws them.
// Runs after Cull, whose mesh count it completes with the transparent ones.
void FrameRenderer::FillInstances() {
    instances_.clear();
    auto add = [&](const MeshDraw& draw) {
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // halves a normal's x part.
        instances_.push_back({draw.model, glm::transpose(glm::inverse(glm::mat3(draw.model))), draw.color,
                              draw.unlit ? 1.0f : 0.0f});
    };
    for (std::uint32_t index : opaque_)
        add(list_.meshes[index]);
    for (const Transparent& item : transparent_)
        if (item.mesh >= 0) {
            add(list_.meshes[static_cast<std::size_t>(item.mesh)]);
            ++stats_.meshes;
        }
}

// Sets uniforms of the mesh program, so that program must be in use.
void FrameRenderer::SetLighting() {
    const LightSetting light =
        list_.light.found
            ? list_.light
            : LightSetting{true, kDefaultLightDirection, {0.8f, 0.79f, 0.76f}, {0.42f, 0.42f, 0.44f}};
    glUniform3fv(meshLightDirection_, 1, glm::value_ptr(light.direction));
    glUniform3fv(meshLightColor_, 1, glm::value_ptr(light.color));
    glUniform3fv(meshAmbient_, 1, glm::value_ptr(light.ambient));
}

void FrameRenderer::Submit(const RenderView& view) {
    stats_ = {};
    stats_.uiQuads = static_cast<int>(list_.uiVertices.size() / 4);
    // Forget the state a previous frame (or another user of the context) left behind.
    program_ = vertexArray_ = texture_ = 0;
    blend_ = depthWrite_ = culling_ = textured_ = -1;

    view_ = view.view;
    const Matrix4 viewProjection = view.projection * view.view;
    Cull(Frustum(viewProjection));
    FillInstances();

    glViewport(view.x, view.y, view.width, view.height);
    // Only this view's part of the framebuffer: another view (the other eye) may share it.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport and obeys the scissor box, so the box is what confines the
    // clear to this view.
    glScissor(view.x, view.y, view.width, view.height);
    const Color clear = view.clearColor;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    // A depth clear is masked by the depth-write flag, so writing has to be on, whatever the
    // context was left with.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // Accepting equal depth lets a surface drawn later show when it lies exactly on one already
    // drawn.
    glDepthFunc(GL_LEQUAL);
    // The view flip mirrors the winding: faces counter-clockwise in the world are clockwise on
    // screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    UseProgram(meshProgram_);
    glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetLighting();
    Upload(instanceBuffer_, instanceCapacity_, instances_.data(), instances_.size() * sizeof(MeshInstance));
    Upload(uiBuffer_, uiCapacity_, list_.uiVertices.data(), list_.uiVertices.size() * sizeof(UiVertex));
    ReserveUiQuads(list_.uiVertices.size() / 4);

    SetBlend(false);
    SetDepthWrite(true);
    // Each run of matching neighbours becomes one instanced draw. For sorted meshes A, A, B the
    // calls cover instances 0 to 1 and then instance 2.
    for (std::size_t i = 0; i < opaque_.size();) {
        const MeshDraw& first = list_.meshes[opaque_[i]];
        std::size_t end = i + 1;
        while (end < opaque_.size() && SameBatch(first, list_.meshes[opaque_[end]]))
            ++end;
        DrawMeshes(first, i, end - i);
        i = end;
    }

    SetBlend(true);
    // Transparent surfaces are still tested against the opaque depth but leave none of their own,
    // so what they show through each other rests on the back-to-front order.
    SetDepthWrite(false);
    // Transparent instances follow the opaque ones. This counter moves on for meshes only, since
    // `i` also counts UI entries, which have no instance.
    std::size_t instance = opaque_.size();
    for (std::size_t i = 0; i < transparent_.size();) {
        std::size_t end = i + 1;
        if (transparent_[i].mesh >= 0) {
            const MeshDraw& first = list_.meshes[static_cast<std::size_t>(transparent_[i].mesh)];
            while (end < transparent_.size() && transparent_[end].mesh >= 0 &&
                   SameBatch(first, list_.meshes[static_cast<std::size_t>(transparent_[end].mesh)]))
                ++end;
            UseProgram(meshProgram_);
            DrawMeshes(first, instance, end - i);
            instance += end - i;
        } else {
            const auto& texture = list_.uiRanges[static_cast<std::size_t>(-1 - transparent_[i].mesh)].texture;
            while (end < transparent_.size() && transparent_[end].mesh < 0 &&
                   list_.uiRanges[static_cast<std::size_t>(-1 - transparent_[end].mesh)].texture == texture)
                ++end;
            // The matrices are loaded on every switch to the UI program. Submit starts with the
            // mesh program, so the first UI draw of each view always gets that view's matrices.
            if (program_ != uiProgram_.id()) {
                UseProgram(uiProgram_);
                glUniformMatrix4fv(uiView_, 1, GL_FALSE, glm::value_ptr(view_));
                glUniformMatrix4fv(uiProjection_, 1, GL_FALSE, glm::value_ptr(view.projection));
            }
            DrawUi(i, end);
        }
        i = end;
    }
    // Depth writing is turned back on so that a later depth clear by other code takes effect.
    SetDepthWrite(true);
    // With no vertex array bound, index buffers bound elsewhere cannot end up in one of ours. The
    // cached name is now out of date, but Submit resets it before use.
    glBindVertexArray(0);
}

} // namespace tavrel
