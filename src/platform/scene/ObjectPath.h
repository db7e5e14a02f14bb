#pragma once
// Finds objects by "Root/Child/Leaf" (or "./Child" from a base object). Two siblings of one name on
// the way make the path ambiguous: that is an error, not a guess.
#include <string>
#include <string_view>

namespace tavrel {

class GameObject;
class Scene;

// nullptr with `error` set when the path is missing, empty or ambiguous.
GameObject* ResolveObjectPath(const Scene& scene, const GameObject* base, std::string_view path,
                              std::string& error);

// "@Path/To/Object#Type" split into the path and the type name ("" when absent); false when the text
// does not start with '@'.
bool SplitReference(std::string_view reference, std::string_view& path, std::string_view& typeName);

} // namespace tavrel
