/*
 * Forwards ray casts to the scene's PhysicsWorld if it has one, and otherwise reports no hit.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Scene.h"

namespace tavrel::Physics {

bool Raycast(Scene& scene, const Vector3& origin, const Vector3& direction, float maxDistance,
             RaycastHit& hit, int layerMask, bool hitTriggers) {
    PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
    return world && world->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

std::size_t RaycastAll(Scene& scene, const Vector3& origin, const Vector3& direction, float maxDistance,
                       std::vector<RaycastHit>& hits, int layerMask, bool hitTriggers) {
    // Cleared before the lookup, so a scene without physics leaves no old hits behind.
    hits.clear();
    PhysicsWorld* world = scene.FindSystem<PhysicsWorld>();
    return world ? world->RaycastAll(origin, direction, maxDistance, hits, layerMask, hitTriggers) : 0;
}

// Layers outside 0..31 are skipped. Layers {0, 3} give 1 | 8 = 9.
int LayerMask(std::initializer_list<int> layers) {
    unsigned mask = 0;
    for (int layer : layers)
        if (layer >= 0 && layer < 32) mask |= 1u << layer;
    return static_cast<int>(mask);
}

} // namespace tavrel::Physics
