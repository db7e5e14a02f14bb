/*
 * Turns what the scene walk finds into flat lists that the renderer can cull and sort. AddMesh and
 * AddUiQuad drop whatever would be invisible and give each mesh and each UI range its world-space
 * bounds; neighbouring UI quads that can share a draw are merged into one range. The entries hold
 * shared pointers to their textures and meshes, which therefore stay alive until Clear.
 */
#include "platform/render/DrawList.h"

#include "platform/reflect/Registry.h"

#include <cmath>

namespace tavrel {

const DrawHooks* FindDrawHooks(const Component& component) {
    const TypeInfo* type = Registry::Instance().FindByType(typeid(component));
    return type ? type->Facet<DrawHooks>() : nullptr;
}

void DrawList::Clear() {
    meshes.clear();
    uiVertices.clear();
    uiRanges.clear();
    light = {};
}

void DrawList::AddMesh(MeshKind mesh, const Matrix4& model, const Material& material, float alpha,
                       const std::shared_ptr<const MeshData>& custom) {
    Color color = material.color;
    color.w *= alpha;
    if (color.w <= 0) return;
    // The unit cube placed by the matrix of the mesh's own box.
    const Matrix4 box =
        custom ? glm::scale(glm::translate(model, 0.5f * (custom->boundsMin + custom->boundsMax)),
                            custom->boundsMax - custom->boundsMin)
               : model;
    // For custom bounds from (0,0,0) to (2,4,2) the box is centred on (1,2,1) and scaled by
    // (2,4,2), so a unit cube reaching from -0.5 to 0.5 covers exactly the mesh.
    meshes.push_back({mesh, custom, model, color, material.texture.shared(), material.doubleSided,
                      material.unlit, Bounds::OfUnitCube(box)});
}

void DrawList::AddUiQuad(const DrawContext& context, const UiQuad& quad) {
    Color color = quad.color;
    color.w *= context.alpha;
    // Skipped before a range is made, so every range holds at least one quad and has finite
    // bounds.
    if (color.w <= 0 || quad.max.x <= quad.min.x || quad.max.y <= quad.min.y) return;
    static const std::shared_ptr<const Texture> kNone;
    const std::shared_ptr<const Texture>& texture = quad.texture ? *quad.texture : kNone;
    const Vector3 sortPosition = context.canvas ? context.canvasOrigin : Vector3(context.world[3]);
    const auto first = static_cast<std::uint32_t>(uiVertices.size() / 4);
    // Quads of one canvas, or one label, with one texture draw as one range.
    if (uiRanges.empty() || uiRanges.back().texture != texture ||
        uiRanges.back().first + uiRanges.back().count != first || uiRanges.back().canvas != context.canvas ||
        (!context.canvas && uiRanges.back().sortPosition != sortPosition))
        uiRanges.push_back(
            {texture, first, 0, sortPosition, context.canvas, Vector3(INFINITY), Vector3(-INFINITY)});
    UiRange& range = uiRanges.back();
    range.count += 1;

    const Vector2 centre = 0.5f * (quad.min + quad.max);
    const Vector2 half = 0.5f * (quad.max - quad.min);
    const float rounded = quad.rounded ? 1.0f : 0.0f;
    auto corner = [&](float x, float y, float u, float v) {
        // A slant of 0.2 on a quad 0.5 high moves the top corners 0.1 to the right and the bottom
        // ones not at all; the vertex's `local` stays unshifted.
        const float shift = quad.slant * (y - quad.min.y);
        const Vector3 world = Vector3(context.world * Vector4(x + shift, y, 0, 1));
        range.min = glm::min(range.min, world);
        range.max = glm::max(range.max, world);
        uiVertices.push_back({world, color, {u, v}, Vector2(x, y) - centre, half, quad.radii, rounded});
    };
    const Vector2 lo = quad.min, hi = quad.max;
    corner(lo.x, hi.y, quad.uvMin.x, quad.uvMin.y);
    corner(hi.x, hi.y, quad.uvMax.x, quad.uvMin.y);
    corner(hi.x, lo.y, quad.uvMax.x, quad.uvMax.y);
    corner(lo.x, lo.y, quad.uvMin.x, quad.uvMax.y);
}

} // namespace tavrel
