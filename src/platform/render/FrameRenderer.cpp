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

Matrix4 LocalMatrix(const Transform& transform) {
    Matrix4 local =
        glm::translate(Matrix4(1.0f), transform.localPosition()) * glm::mat4_cast(transform.localRotation());
    return glm::scale(local, transform.localScale());
}

} // namespace

void CollectRenderer(const Component& component, const DrawContext& context, DrawList& list) {
    const auto& renderer = static_cast<const Renderer&>(component);
    const Vector3 size = renderer.size;
    if (renderer.mesh != MeshKind::capsule) {
        list.AddMesh(renderer.mesh, glm::scale(context.world, size), renderer.material(), 1.0f);
        return;
    }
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
    if (list.light.found) return;
    const auto& light = static_cast<const Light&>(component);
    list.light.found = true;
    list.light.direction = glm::normalize(Vector3(context.world * Vector4(0, 0, 1, 0)));
    list.light.color = Vector3(light.color) * light.intensity;
    list.light.ambient = Vector3(light.ambient);
}

FrameRenderer::FrameRenderer()
    : meshProgram_(shaders::kMeshVertex, shaders::kMeshFragment),
      uiProgram_(shaders::kUiVertex, shaders::kUiFragment) {
    meshModel_ = meshProgram_.Uniform("uModel");
    meshViewProjection_ = meshProgram_.Uniform("uViewProjection");
    meshNormalMatrix_ = meshProgram_.Uniform("uNormalMatrix");
    meshColor_ = meshProgram_.Uniform("uColor");
    meshTextured_ = meshProgram_.Uniform("uTextured");
    meshUnlit_ = meshProgram_.Uniform("uUnlit");
    meshLightDirection_ = meshProgram_.Uniform("uLightDirection");
    meshLightColor_ = meshProgram_.Uniform("uLightColor");
    meshAmbient_ = meshProgram_.Uniform("uAmbient");
    uiView_ = uiProgram_.Uniform("uView");
    uiProjection_ = uiProgram_.Uniform("uProjection");
    glUseProgram(meshProgram_.id());
    glUniform1i(meshProgram_.Uniform("uTexture"), 0);
    glUseProgram(uiProgram_.id());
    glUniform1i(uiProgram_.Uniform("uTexture"), 0);
    glUseProgram(0);

    for (int kind = 0; kind < kMeshKindCount; ++kind) {
        const MeshData data = BuildPrimitiveMesh(static_cast<MeshKind>(kind));
        GpuMesh& mesh = meshes_[kind];
        glGenVertexArrays(1, &mesh.vertexArray);
        glBindVertexArray(mesh.vertexArray);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        mesh.indexCount = static_cast<int>(data.indices.size());
    }

    glGenVertexArrays(1, &uiVertexArray_);
    glBindVertexArray(uiVertexArray_);
    glGenBuffers(1, &uiBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    struct Attribute {
        int size;
        std::size_t offset;
    };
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

FrameRenderer::~FrameRenderer() {
    for (auto& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    glDeleteVertexArrays(1, &uiVertexArray_);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteTextures(1, &white_);
    for (auto& [key, cached] : textures_)
        glDeleteTextures(1, &cached.id);
}

void FrameRenderer::Render(const Scene& scene, const Camera& camera, int width, int height) {
    Gather(scene);
    Submit(camera, width, height);
}

void FrameRenderer::Gather(const Scene& scene) {
    list_.Clear();
    const DrawContext root;
    for (const auto& object : scene.roots())
        GatherObject(*object, root);
}

void FrameRenderer::GatherObject(const GameObject& object, const DrawContext& parent) {
    if (!object.activeSelf() || object.destroying()) return;
    DrawContext context = parent;
    context.world = parent.world * LocalMatrix(object.transform());
    const auto& components = object.components();
    for (const auto& component : components)
        if (component->enabled())
            if (const DrawHooks* hooks = FindDrawHooks(*component); hooks && hooks->enter)
                hooks->enter(*component, context);
    for (const auto& component : components)
        if (component->enabled())
            if (const DrawHooks* hooks = FindDrawHooks(*component); hooks && hooks->collect)
                hooks->collect(*component, context, list_);
    for (const auto& child : object.children())
        GatherObject(*child, context);
}

unsigned FrameRenderer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return white_;
    CachedTexture& cached = textures_[texture.get()];
    if (cached.id && !cached.source.expired()) return cached.id;
    // A new texture, or a freed one whose address was reused: upload (again).
    if (!cached.id) glGenTextures(1, &cached.id);
    cached.source = texture;
    glBindTexture(GL_TEXTURE_2D, cached.id);
    texture_ = cached.id;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels.data());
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

void FrameRenderer::DrawMesh(const MeshDraw& draw) {
    const GpuMesh& mesh = meshes_[static_cast<int>(draw.mesh)];
    // Quads and planes have one side; drawing them from behind shows nothing, as expected.
    SetCulling(!draw.doubleSided);
    BindVertexArray(mesh.vertexArray);
    const unsigned texture = TextureFor(draw.texture);
    BindTexture(texture);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    glUniformMatrix4fv(meshModel_, 1, GL_FALSE, glm::value_ptr(draw.model));
    glUniformMatrix3fv(meshNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(meshColor_, 1, glm::value_ptr(draw.color));
    glUniform1i(meshTextured_, texture != white_);
    glUniform1i(meshUnlit_, draw.unlit);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

void FrameRenderer::DrawUi(const UiRange& range) {
    // UI faces are readable from the front and stay visible from behind.
    SetCulling(false);
    BindVertexArray(uiVertexArray_);
    BindTexture(TextureFor(range.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(range.first), static_cast<GLsizei>(range.count));
    ++stats_.drawCalls;
}

void FrameRenderer::UploadUiVertices() {
    if (list_.uiVertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    const std::size_t bytes = list_.uiVertices.size() * sizeof(UiVertex);
    if (bytes > uiCapacity_) {
        uiCapacity_ = std::max(bytes, 2 * uiCapacity_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list_.uiVertices.data());
}

void FrameRenderer::Submit(const Camera& camera, int width, int height) {
    stats_ = {};
    stats_.meshes = static_cast<int>(list_.meshes.size());
    stats_.uiQuads = static_cast<int>(list_.uiVertices.size() / 6);
    // Forget the state a previous frame (or another user of the context) left behind.
    program_ = vertexArray_ = texture_ = 0;
    blend_ = depthWrite_ = culling_ = -1;

    const Transform& eye = camera.transform();
    const Matrix4 eyeWorld = glm::translate(Matrix4(1.0f), eye.position()) * glm::mat4_cast(eye.rotation());
    // The runtime looks along +Z with +X to the right; GL eye space looks along -Z.
    view_ = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(eyeWorld);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const Matrix4 projection =
        glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.near, camera.far);
    const Matrix4 viewProjection = projection * view_;

    glViewport(0, 0, width, height);
    const Color clear = camera.clearColor;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view flip above mirrors the winding: faces counter-clockwise in the world are clockwise
    // on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    const LightSetting light =
        list_.light.found
            ? list_.light
            : LightSetting{true, kDefaultLightDirection, {0.8f, 0.79f, 0.76f}, {0.42f, 0.42f, 0.44f}};
    UseProgram(meshProgram_);
    glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(meshLightDirection_, 1, glm::value_ptr(light.direction));
    glUniform3fv(meshLightColor_, 1, glm::value_ptr(light.color));
    glUniform3fv(meshAmbient_, 1, glm::value_ptr(light.ambient));

    opaque_.clear();
    transparent_.clear();
    auto distance = [&](const Vector3& position) { return -(view_ * Vector4(position, 1)).z; };
    for (std::uint32_t i = 0; i < list_.meshes.size(); ++i) {
        const MeshDraw& draw = list_.meshes[i];
        if (draw.color.w >= 1.0f)
            opaque_.push_back(i);
        else
            transparent_.push_back({distance(Vector3(draw.model[3])), i, static_cast<std::int32_t>(i)});
    }
    const auto meshCount = static_cast<std::uint32_t>(list_.meshes.size());
    for (std::uint32_t i = 0; i < list_.uiRanges.size(); ++i)
        transparent_.push_back(
            {distance(list_.uiRanges[i].sortPosition), meshCount + i, -1 - static_cast<std::int32_t>(i)});

    // Opaque: grouped so that consecutive draws share the mesh and the texture.
    std::sort(opaque_.begin(), opaque_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const MeshDraw& x = list_.meshes[a];
        const MeshDraw& y = list_.meshes[b];
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.texture != y.texture) return x.texture.get() < y.texture.get();
        return a < b;
    });
    SetBlend(false);
    SetDepthWrite(true);
    for (std::uint32_t index : opaque_)
        DrawMesh(list_.meshes[index]);

    // Transparent: farthest first; equal distances keep scene order, so a canvas draws its
    // elements in hierarchy order.
    std::sort(transparent_.begin(), transparent_.end(), [](const Transparent& a, const Transparent& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    UploadUiVertices();
    SetBlend(true);
    SetDepthWrite(false);
    for (const Transparent& item : transparent_) {
        if (item.mesh >= 0) {
            UseProgram(meshProgram_);
            DrawMesh(list_.meshes[static_cast<std::size_t>(item.mesh)]);
        } else {
            if (program_ != uiProgram_.id()) {
                UseProgram(uiProgram_);
                glUniformMatrix4fv(uiView_, 1, GL_FALSE, glm::value_ptr(view_));
                glUniformMatrix4fv(uiProjection_, 1, GL_FALSE, glm::value_ptr(projection));
            }
            DrawUi(list_.uiRanges[static_cast<std::size_t>(-1 - item.mesh)]);
        }
    }
    SetDepthWrite(true);
    glBindVertexArray(0);
}

} // namespace tavrel
