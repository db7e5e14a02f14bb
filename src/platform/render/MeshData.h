#pragma once
// Triangle meshes as the renderer uploads them: the unit primitives and meshes made in code or
// read from model files.
#include "platform/math/Math.h"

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
    std::vector<std::uint32_t> indices;        // triangles, counter-clockwise seen from outside
    Vector3 boundsMin{-0.5f}, boundsMax{0.5f}; // around every vertex, in the mesh's own space
};

} // namespace tavrel
