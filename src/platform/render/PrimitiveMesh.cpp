/*
 * Generates the built-in shapes as indexed triangle lists. Flat shapes go through Face; round ones
 * add rows of vertices with Vertex and join them by index arithmetic. Triangle reads positions and
 * normals back out of the mesh, so vertices must be added before the triangles that use them. A
 * vertex carries one normal, so faces that meet at a hard edge have separate vertices there.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>

namespace tavrel {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSegments = 32;
constexpr int kRings = 16;

// Appends a triangle turned so that it faces along the average normal of its corners: the
// generators below then need not track winding by hand.
void Triangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh.vertices;
    const Vector3 facing = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // Only the sign of the dot product counts, so the sum of the normals stands in for their
    // average.
    const Vector3 normal = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(facing, normal) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Splits along the a-c diagonal, so the corners must come in order around the outline, in either
// direction.
void Quad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(mesh, a, b, c);
    Triangle(mesh, a, c, d);
}

std::uint32_t Vertex(MeshData& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.vertices.push_back({position, normal, uv});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A flat square of side 1 through the origin, spanned by `u` and `v`, facing `normal`.
void Face(MeshData& mesh, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
    const auto a = Vertex(mesh, centre - 0.5f * u + 0.5f * v, normal, {0, 0});
    const auto b = Vertex(mesh, centre + 0.5f * u + 0.5f * v, normal, {1, 0});
    const auto c = Vertex(mesh, centre + 0.5f * u - 0.5f * v, normal, {1, 1});
    const auto d = Vertex(mesh, centre - 0.5f * u - 0.5f * v, normal, {0, 1});
    Quad(mesh, a, b, c, d);
}

MeshData Box() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vector3 normal(0);
            normal[axis] = side;
            Vector3 u(0), v(0);
            // The other two axes in cyclic order: for axis 1 (y), u runs along z and v along x.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            Face(mesh, 0.5f * normal, u, v, normal);
        }
    return mesh;
}

MeshData Sphere() {
    MeshData mesh;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / kRings;
        // Runs to kSegments inclusive: the last vertex repeats the first one's position with u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float azimuth = 2 * kPi * static_cast<float>(segment) / kSegments;
            const Vector3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth));
            Vertex(mesh, 0.5f * normal, normal,
                   {static_cast<float>(segment) / kSegments, static_cast<float>(ring) / kRings});
        }
    }
    const std::uint32_t row = kSegments + 1;
    for (std::uint32_t ring = 0; ring < kRings; ++ring)
        for (std::uint32_t segment = 0; segment < kSegments; ++segment) {
            // Each ring holds 33 vertices: ring 1, segment 2 gives a = 35, and the vertex below it
            // is 68.
            const std::uint32_t a = ring * row + segment;
            // A pole's ring collapses to one point, so the triangle with two corners there has no
            // area and is left out.
            if (ring > 0) Triangle(mesh, a, a + 1, a + row + 1);
            if (ring + 1 < kRings) Triangle(mesh, a, a + row + 1, a + row);
        }
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    for (int segment = 0; segment <= kSegments; ++segment) {
        const float azimuth = 2 * kPi * static_cast<float>(segment) / kSegments;
        const Vector3 normal(std::cos(azimuth), 0, std::sin(azimuth));
        const float u = static_cast<float>(segment) / kSegments;
        Vertex(mesh, 0.5f * normal + Vector3(0, 0.5f, 0), normal, {u, 0});
        Vertex(mesh, 0.5f * normal - Vector3(0, 0.5f, 0), normal, {u, 1});
    }
    for (std::uint32_t segment = 0; segment < kSegments; ++segment) {
        // Side vertices come in pairs, top at the even index and bottom at the odd one: segment 3
        // joins 6, 8, 9 and 7.
        const std::uint32_t a = 2 * segment;
        Quad(mesh, a, a + 2, a + 3, a + 1);
    }
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 normal(0, side, 0);
        // The caps need rim vertices of their own, as their normals point along y while the side's
        // point outwards.
        const auto centre = Vertex(mesh, 0.5f * normal, normal, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float azimuth = 2 * kPi * static_cast<float>(segment) / kSegments;
            const Vector2 rim(std::cos(azimuth), std::sin(azimuth));
            Vertex(mesh, Vector3(0.5f * rim.x, 0.5f * side, 0.5f * rim.y), normal, 0.5f * rim + 0.5f);
        }
        for (std::uint32_t segment = 0; segment < kSegments; ++segment)
            Triangle(mesh, centre, first + segment, first + segment + 1);
    }
    return mesh;
}

} // namespace

MeshData BuildPrimitiveMesh(MeshKind kind) {
    switch (kind) {
    case MeshKind::box:
        return Box();
    case MeshKind::sphere:
        return Sphere();
    case MeshKind::cylinder:
    case MeshKind::capsule:
        return Cylinder();
    case MeshKind::plane: {
        MeshData mesh;
        Face(mesh, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
        return mesh;
    }
    case MeshKind::quad: {
        MeshData mesh;
        Face(mesh, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
        return mesh;
    }
    }
    // Reached only by a value that matches no enumerator, such as one cast from a number.
    return Box();
}

} // namespace tavrel
