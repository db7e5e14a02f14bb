/*
 * Turns textual references into scene objects by walking the names one level at a time, and cuts a
 * reference into its path and type parts. Neither function keeps any state. The path that
 * SplitReference yields is a view into the caller's text, in the form ResolveObjectPath takes.
 */
#include "platform/scene/ObjectPath.h"

#include "platform/core/Scene.h"

namespace tavrel {

GameObject* ResolveObjectPath(const Scene& scene, const GameObject* base, std::string_view path,
                              std::string& error) {
    std::string_view rest = path;
    const GameObject* current = nullptr;
    if (rest.substr(0, 2) == "./") {
        rest.remove_prefix(2);
        // With a null base the search starts at the scene roots, as it does without the "./"
        // prefix.
        current = base;
    } else if (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        if (current) return const_cast<GameObject*>(current);
        error = "empty reference";
        return nullptr;
    }
    // "Root/Child" first takes "Root" with "Child" left over, then "Child" with nothing left.
    // "Root/" finds Root, since nothing is left after the slash.
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        const auto& candidates = current ? current->children() : scene.roots();
        GameObject* found = nullptr;
        int count = 0;
        for (auto& child : candidates)
            if (child->name() == part) {
                found = child.get();
                ++count;
            }
        if (count != 1) {
            const std::string where = current ? "'" + current->path() + "'" : std::string("the scene root");
            error = count == 0 ? "missing reference @" + std::string(path) + ": no object '" +
                                     std::string(part) + "' under " + where
                               : "ambiguous reference @" + std::string(path) + ": " + std::to_string(count) +
                                     " objects named '" + std::string(part) + "' under " + where;
            return nullptr;
        }
        current = found;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// "@Door/Hinge#Light" gives "Door/Hinge" and "Light". A lone "@" gives an empty path and still
// returns true.
bool SplitReference(std::string_view reference, std::string_view& path, std::string_view& typeName) {
    if (reference.empty() || reference.front() != '@') return false;
    reference.remove_prefix(1);
    const auto hash = reference.find('#');
    path = reference.substr(0, hash);
    typeName = hash == std::string_view::npos ? std::string_view{} : reference.substr(hash + 1);
    return true;
}

} // namespace tavrel
