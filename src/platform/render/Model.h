#pragma once
// Places a glTF model (`asset`: a `.gltf` or `.glb` under the assets folder): while the scene
// loads, each of the file's nodes becomes a child object named after it, with its local pose and a
// Renderer per mesh primitive (the first on the node's object, further ones on children named
// "Primitive 1", ...). Scene data then addresses a part by path ("Model/Lift/Backrest") and
// prefab overrides reach it, exactly as for objects written in the scene file.
#include "platform/assets/ModelFile.h"
#include "platform/core/Component.h"

namespace tavrel {

class Model : public Component {
public:
    AssetRef<ModelData> asset;

    // Makes the node objects under this object; the loader calls it once the asset is read.
    void Build();
};

} // namespace tavrel
