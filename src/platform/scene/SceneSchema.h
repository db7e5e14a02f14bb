#pragma once
// A JSON Schema of scene and prefab files, overrides included, generated from the registry so editors
// can check and complete them.
#include "platform/reflect/ValueType.h"

namespace tavrel {

Json SceneFileSchema();

} // namespace tavrel
