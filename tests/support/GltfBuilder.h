#pragma once
// glTF files written on the fly for model tests: the builder holds the document and its one binary
// buffer, so a case can spoil either before writing it as a .gltf with a .bin or as one .glb.
#include "platform/assets/AssetTestSupport.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavrel::test {

// A small model as an exporter writes one: a root "Bed" with a child "Lift" holding a one-triangle
// mesh, positions and normals interleaved in one buffer view, ushort indices in another.
struct GltfBuilder {
    nlohmann::json document;
    std::string buffer;

    GltfBuilder() {
        const float vertices[] = {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1}; // position, normal
        const std::uint16_t indices[] = {0, 1, 2, 0};                                    // padded to 4 bytes
        buffer.assign(reinterpret_cast<const char*>(vertices), sizeof vertices);
        buffer.append(reinterpret_cast<const char*>(indices), sizeof indices);
        document = nlohmann::json::parse(R"({
          "asset": { "version": "2.0", "generator": "a test exporter" },
          "scene": 0,
          "scenes": [ { "nodes": [0] } ],
          "nodes": [ { "name": "Bed", "children": [1] },
                     { "name": "Lift", "mesh": 0, "translation": [0, 0.4, 0], "rotation": [0, 0.7071068, 0, 0.7071068] } ],
          "meshes": [ { "name": "LiftFrame", "primitives": [ { "attributes": { "POSITION": 0, "NORMAL": 1 }, "indices": 2, "material": 0 } ] } ],
          "materials": [ { "name": "Steel", "pbrMetallicRoughness": { "baseColorFactor": [0.8, 0.8, 0.8, 1], "metallicFactor": 0.9, "roughnessFactor": 0.3 } } ],
          "accessors": [
            { "bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0] },
            { "bufferView": 0, "byteOffset": 12, "componentType": 5126, "count": 3, "type": "VEC3" },
            { "bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR" } ],
          "bufferViews": [ { "buffer": 0, "byteOffset": 0, "byteLength": 72, "byteStride": 24 },
                           { "buffer": 0, "byteOffset": 72, "byteLength": 6 } ],
          "buffers": [ { "byteLength": 80, "uri": "bed.bin" } ] })");
    }

    bool outside = false; // the model one folder below its buffer

    // Writes bed.gltf and bed.bin; returns the .gltf's path.
    std::string WriteGltf(const TempAssetDir& dir) const {
        dir.WriteBytes("bed.bin", buffer);
        if (!outside) return dir.WriteBytes("bed.gltf", document.dump());
        std::filesystem::create_directories(dir.path() / "models");
        return dir.WriteBytes("models/bed.gltf", document.dump());
    }

    // One .glb with the buffer as its binary chunk, as most exporters write by default.
    std::string WriteGlb(const TempAssetDir& dir) const {
        nlohmann::json doc = document;
        doc["buffers"][0].erase("uri");
        std::string json = doc.dump();
        while (json.size() % 4)
            json += ' ';
        std::string bin = buffer;
        while (bin.size() % 4)
            bin += '\0';
        std::string out;
        const auto u32 = [&](std::uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); };
        u32(0x46546C67); // "glTF"
        u32(2);
        u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
        u32(static_cast<std::uint32_t>(json.size()));
        u32(0x4E4F534A); // "JSON"
        out += json;
        u32(static_cast<std::uint32_t>(bin.size()));
        u32(0x004E4942); // "BIN"
        out += bin;
        return dir.WriteBytes("bed.glb", out);
    }
};

} // namespace tavrel::test
