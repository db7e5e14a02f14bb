#pragma once
// Scene queries for component code. Ray casts pass through trigger volumes unless asked to hit them:
// touch volumes and fingertip spheres are triggers, and a look or a pointer aimed at a solid object
// must not be cut short by one drifting across the line.
#include "platform/physics/PhysicsWorld.h"

#include <vector>

namespace tavrel {

class Scene;

namespace Physics {
inline constexpr float kInfinity = 1.0e5f; // "as far as the world goes"

// In the given scene; false when it has no physics.
bool Raycast(Scene& scene, const Vector3& origin, const Vector3& direction, float maxDistance,
             RaycastHit& hit, int layerMask = kAllLayers, bool hitTriggers = false);
std::size_t RaycastAll(Scene& scene, const Vector3& origin, const Vector3& direction, float maxDistance,
                       std::vector<RaycastHit>& hits, int layerMask = kAllLayers, bool hitTriggers = false);
// Bit mask of the given layers (0..31).
int LayerMask(std::initializer_list<int> layers);
} // namespace Physics

} // namespace tavrel
