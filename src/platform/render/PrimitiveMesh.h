#pragma once
// The unit meshes renderers draw, scaled by their `size`: every mesh fits the cube from -0.5 to
// 0.5, centred on the object. A capsule is drawn as a cylinder between two spheres so its caps stay
// round whatever its height.
#include "platform/math/Math.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace tavrel {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv; // v = 0 at the top of a texture
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside
};

// Box, sphere, cylinder, plane (XZ, facing +Y) and quad (XY, facing -Z). A capsule gives the
// cylinder, its middle part.
MeshData BuildPrimitiveMesh(MeshKind kind);

} // namespace tavrel
