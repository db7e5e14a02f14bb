#pragma once
// Scene files: JSON ("tavrel-scene/1", `//` comments allowed) with objects, components, field values,
// references ("@Path/To/Object", "@Path#Type", "@./Relative" inside a prefab instance), event lists,
// assets and prefab instances. Loading creates everything, resolves references and event lists, and
// reports every error with its file, JSON pointer and reason; a scene with any error is not returned.
#include "platform/core/InputFile.h"
#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

struct LoadError {
    std::string file;
    std::string pointer; // JSON pointer, "" for the whole document
    std::string message;
    std::string ToString() const; // "file: /pointer: message"
};

struct SceneLoadOptions {
    // Where asset paths point; empty: "assets" beside the scene file's folder.
    std::filesystem::path assetsDir;
    // The largest scene or prefab file read.
    std::uint64_t maxFileBytes = kDefaultMaxInputBytes;
    // Prefabs placing prefabs multiply quickly; past this many objects the scene is refused.
    std::size_t maxObjects = 1'000'000;
};

struct SceneLoadResult {
    std::unique_ptr<Scene> scene; // null when there were errors
    std::vector<LoadError> errors;
    bool ok() const { return scene != nullptr; }
};

SceneLoadResult LoadSceneFile(const std::filesystem::path& file, const SceneLoadOptions& options = {});
// `fileName` names the text in messages; prefab paths and the default assets folder are taken
// relative to its folder.
SceneLoadResult LoadSceneText(std::string_view text, const std::filesystem::path& fileName,
                              const SceneLoadOptions& options = {});

// Reads a JSON document that may contain `//` and `/* */` comments; a syntax error becomes one
// LoadError with its line and column, nesting past kMaxJsonDepth one with its pointer.
bool ParseJsonDocument(std::string_view text, const std::string& file, nlohmann::json& out,
                       std::vector<LoadError>& errors);
// Reads a regular file of at most `maxBytes`; false with one LoadError for the file otherwise.
bool ReadInputDocument(const std::filesystem::path& file, std::uint64_t maxBytes, std::string& text,
                       std::vector<LoadError>& errors);

} // namespace tavrel
