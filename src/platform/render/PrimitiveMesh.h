#pragma once
// The unit meshes renderers draw, scaled by their `size`: every mesh fits the cube from -0.5 to
// 0.5, centred on the object. A capsule is drawn as a cylinder between two spheres so its caps stay
// round whatever its height.
#include "platform/render/MeshData.h"
#include "platform/render/Renderer.h"

namespace tavrel {

// Box, sphere, cylinder, plane (XZ, facing +Y) and quad (XY, facing -Z). A capsule gives the
// cylinder, its middle part.
MeshData BuildPrimitiveMesh(MeshKind kind);

} // namespace tavrel
