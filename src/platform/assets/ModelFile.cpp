/*
 * Turns a .gltf or .glb file into a ModelData of materials, meshes and a node tree, or throws.
 * ModelData::FromFile drives the work: tinygltf parses the file and calls back into the functions
 * here to read files and decode images, with one Reading passed along as the user pointer. The
 * parsed model is then copied out, with accessor ranges checked in ViewOf before their bytes are
 * read. Images have to be decoded before materials are read, because materials look their textures
 * up in Reading.
 */
#include "platform/assets/ModelFile.h"

#include "platform/assets/AssetFile.h"

#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

// Images go through our own decoder (the one textures use, with its size limit) and nothing is
// ever written, so the library's copies of stb stay out.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE_WRITE
#include <tiny_gltf.h>

namespace tavrel {
namespace {

namespace fs = std::filesystem;

// Extensions whose absence from our decoder would make the model look wrong or not load at all.
bool Supported(const std::string& extension) {
    // ReadMaterial turns this one into the `unlit` flag; a new entry here needs code that honours
    // it.
    return extension == "KHR_materials_unlit";
}

// State of one load, shared by the library callbacks and the readers below. Its references point
// at FromFile's arguments, so it must not outlive that call. DecodeImage fills `images` by glTF
// image index. The vertex and index totals grow over all primitives, so their limits hold for the
// whole model and not for one mesh.
struct Reading {
    const std::string& path;
    const ModelLimits& limits;
    fs::path folder; // canonical; every file the model names must be inside it
    std::vector<std::shared_ptr<const Texture>> images;
    std::string imageError;
    std::size_t vertices = 0, indices = 0;

    // Never returns, so the code after a failed check may rely on the checked condition.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw std::runtime_error(path + ": " + reason);
    }
};

// The library reads every buffer and image through these, so a file named by the model can
// neither leave the model's folder nor be larger than the limit.
bool InsideFolder(const Reading& reading, const std::string& file) {
    std::error_code error;
    // Resolves links and ".." even if the end of the path does not exist, so
    // "textures/../../x.png" is judged by the place it really names.
    const fs::path full = fs::weakly_canonical(fs::path(file), error);
    if (error) return false;
    // The file is inside when the whole folder is a prefix of it, compared by path element and not
    // by character: for the folder /a/model, /a/model/t.png passes and /a/model2/t.png does not.
    const auto [end, unused] =
        std::mismatch(reading.folder.begin(), reading.folder.end(), full.begin(), full.end());
    return end == reading.folder.end();
}

// Existence is answered truthfully, so a file outside the folder is refused by name when read.
bool FileExists(const std::string& file, void*) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// Leaves the path untouched, so a "~" or a variable in a name is taken literally.
std::string ExpandFilePath(const std::string& file, void*) {
    return file;
}

// Reads one file for the library. The order matters: the folder is checked before the file is
// touched, and the size before memory is taken for it. A file of exactly the limit is accepted.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    const auto& reading = *static_cast<const Reading*>(user);
    if (!InsideFolder(reading, file)) {
        *err += "'" + file + "' is outside the model's folder\n";
        return false;
    }
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) {
        *err += "cannot read '" + file + "'\n";
        return false;
    }
    if (size > reading.limits.maxFileBytes) {
        *err += "'" + file + "' is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(reading.limits.maxFileBytes) + " allowed\n";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out->resize(size);
    // A file that shrank after its size was taken gives a short read and fails here, instead of
    // leaving zeros at the end of the buffer.
    if (!in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(size))) {
        *err += "cannot read '" + file + "'\n";
        return false;
    }
    return true;
}

bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    *err += "models are never written\n";
    return false;
}

// Called by the library for an image while it parses. The decoded Texture stays in Reading, and
// the library is told only its size and that it has four 8-bit channels, not given the pixels.
// Exceptions become a false return with a message, so none passes through the library.
bool DecodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void* user) {
    auto& reading = *static_cast<Reading*>(user);
    try {
        const std::string name = image->name.empty() ? "image" + std::to_string(index) : image->name;
        auto texture =
            Texture::FromMemory(name, bytes, static_cast<std::size_t>(size));
        image->width = texture->width;
        image->height = texture->height;
        image->component = 4;
        image->bits = 8;
        // The list grows to fit the index, and slots not filled stay null, which TextureOf
        // refuses. If image 2 came first, there would be three slots with the first two null.
        if (reading.images.size() <= static_cast<std::size_t>(index)) reading.images.resize(index + 1);
        reading.images[index] = std::move(texture);
        return true;
    } catch (const std::exception& error) {
        *err += "image " + std::to_string(index) + ": " + error.what() + "\n";
        return false;
    }
}

bool Finite(const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

// Bytes in one component. 0 marks a type that is not handled, such as double, and ViewOf turns it
// into an error.
std::size_t ComponentSize(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// The bytes of one accessor's elements, after checking that every one lies inside its buffer.
struct AccessorView {
    // Stays null for an accessor without elements, so read through it only for an element below
    // `count`.
    const unsigned char* first = nullptr;
    // `stride` is the bytes from the start of one element to the start of the next; it exceeds the
    // element size when attributes are interleaved.
    std::size_t stride = 0, count = 0, components = 0;
    int componentType = 0;
    bool normalized = false;
};

// Follows accessor to buffer view to buffer, checking each index before it is used, and then that
// the elements fit. `what` only names the data in messages. The view points into the model's
// buffer and owns nothing, so the model must outlive it.
AccessorView ViewOf(const Reading& reading, const tinygltf::Model& model, int index,
                    const std::string& what) {
    const std::string where = what + " (accessor " + std::to_string(index) + ")";
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size())
        reading.Fail(where + ": no such accessor");
    const auto& accessor = model.accessors[index];
    // A sparse accessor replaces some elements with values kept elsewhere; reading just the base
    // data would give wrong geometry without a word.
    if (accessor.sparse.isSparse) reading.Fail(where + ": sparse accessors are not supported");
    if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
        reading.Fail(where + ": no buffer view");
    const auto& view = model.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
        reading.Fail(where + ": its buffer view names no buffer");
    const auto& buffer = model.buffers[view.buffer];
    AccessorView out;
    out.componentType = accessor.componentType;
    out.normalized = accessor.normalized;
    out.components = static_cast<std::size_t>(tinygltf::GetNumComponentsInType(accessor.type));
    const std::size_t componentSize = ComponentSize(accessor.componentType);
    if (componentSize == 0 || out.components == 0) reading.Fail(where + ": unsupported element type");
    const std::size_t elementSize = componentSize * out.components;
    // A stride of 0 in the file means tightly packed: three floats per element give 12.
    out.stride = view.byteStride ? view.byteStride : elementSize;
    out.count = accessor.count;
    if (out.stride < elementSize) reading.Fail(where + ": stride smaller than an element");
    // The first test makes the subtraction valid, and subtracting avoids an offset plus length
    // that could overflow. With 100 bytes and an offset of 90, a length of up to 10 passes.
    if (view.byteOffset > buffer.data.size() || view.byteLength > buffer.data.size() - view.byteOffset)
        reading.Fail(where + ": buffer view outside buffer " + std::to_string(view.buffer));
    if (out.count == 0) return out;
    // The last element needs its own size and not a full stride. Two elements of 12 bytes at
    // offset 0 with stride 16 end at 16 + 12 = 28, so a view of 28 bytes is enough.
    const std::size_t last = accessor.byteOffset + (out.count - 1) * out.stride + elementSize;
    // The first two tests bound the terms that make up `last`, so a huge count whose product wraps
    // around to a small number is still refused.
    if (accessor.byteOffset > view.byteLength || (out.count - 1) > (view.byteLength / out.stride) ||
        last > view.byteLength)
        reading.Fail(where + ": " + std::to_string(out.count) + " elements do not fit in buffer view " +
                     std::to_string(accessor.bufferView));
    out.first = buffer.data.data() + view.byteOffset + accessor.byteOffset;
    return out;
}

// Reads one component at any address. Wider types are copied with memcpy because the bytes may not
// be aligned for them.
float ComponentAsFloat(const unsigned char* at, int type, bool normalized) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float value;
        std::memcpy(&value, at, 4);
        return value;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        // Normalised, 255 gives 1 and 51 gives 0.2; otherwise the integer keeps its value.
        return normalized ? *at / 255.0f : *at;
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const auto value = static_cast<float>(static_cast<signed char>(*at));
        // -128 / 127 is about -1.008, so the clamp makes both -128 and -127 come out as -1.
        return normalized ? std::max(value / 127.0f, -1.0f) : value;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t value;
        std::memcpy(&value, at, 2);
        return normalized ? value / 65535.0f : value;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t value;
        std::memcpy(&value, at, 2);
        return normalized ? std::max(value / 32767.0f, -1.0f) : value;
    }
    default:
        return 0;
    }
}

// Reads an accessor into one Vec per element, whatever its stride. The component count must equal
// the length of Vec, and integers are taken only when the accessor calls them normalised, since
// their raw values would not be in the expected range.
template <class Vec>
std::vector<Vec> ReadFloats(const Reading& reading, const tinygltf::Model& model, int index,
                            const std::string& what) {
    const auto view = ViewOf(reading, model, index, what);
    constexpr std::size_t n = Vec::length();
    if (view.components != n)
        reading.Fail(what + ": expected " + std::to_string(n) + " components per element");
    if (view.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !view.normalized)
        reading.Fail(what + ": expected floats or normalised integers");
    std::vector<Vec> out(view.count);
    const std::size_t componentSize = ComponentSize(view.componentType);
    for (std::size_t i = 0; i < view.count; ++i)
        for (std::size_t c = 0; c < n; ++c)
            out[i][static_cast<int>(c)] = ComponentAsFloat(view.first + i * view.stride + c * componentSize,
                                                           view.componentType, view.normalized);
    // The vectors lie one after another as plain floats, so the array is checked as a single run.
    // The empty test comes first because out[0] would not exist. A NaN let through here would
    // spread into bounds and normals.
    if (!out.empty() && !Finite(&out[0][0], out.size() * n))
        reading.Fail(what + ": holds a number that is not finite");
    return out;
}

// Widens 8-, 16- and 32-bit indices to 32 bits. Whether they fit the vertex count is left to
// ReadPrimitive, which knows that count.
std::vector<std::uint32_t> ReadIndices(const Reading& reading, const tinygltf::Model& model, int index,
                                       const std::string& what) {
    const auto view = ViewOf(reading, model, index, what);
    if (view.components != 1) reading.Fail(what + ": indices must be scalars");
    std::vector<std::uint32_t> out(view.count);
    for (std::size_t i = 0; i < view.count; ++i) {
        const unsigned char* at = view.first + i * view.stride;
        switch (view.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            out[i] = *at;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value;
            std::memcpy(&value, at, 2);
            out[i] = value;
            break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            std::memcpy(&out[i], at, 4);
            break;
        default:
            reading.Fail(what + ": indices must be unsigned integers");
        }
    }
    return out;
}

// Strips and fans as plain triangles, so everything downstream handles one kind.
std::vector<std::uint32_t> AsTriangles(std::vector<std::uint32_t> indices, int mode) {
    if (mode == TINYGLTF_MODE_TRIANGLES) return indices;
    std::vector<std::uint32_t> out;
    // From the third index on, each one closes a triangle, so n indices give n - 2 triangles and
    // fewer than three give none.
    for (std::size_t i = 2; i < indices.size(); ++i) {
        if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
            // Fan triangles share the first index: 0 1 2 3 gives 0 1 2 and 0 2 3.
            out.insert(out.end(), {indices[0], indices[i - 1], indices[i]});
        } else if (i % 2 == 0) {
            out.insert(out.end(), {indices[i - 2], indices[i - 1], indices[i]});
        } else {
            // Every second strip triangle swaps its first two corners to keep the winding: 0 1 2 3
            // gives 0 1 2 and 2 1 3. Without the swap, alternate faces would point the other way.
            out.insert(out.end(), {indices[i - 1], indices[i - 2], indices[i]});
        }
    }
    return out;
}

// Area-weighted vertex normals, for files that carry none.
std::vector<Vector3> NormalsFromFaces(const std::vector<Vector3>& positions,
                                      const std::vector<std::uint32_t>& indices) {
    std::vector<Vector3> normals(positions.size(), Vector3(0));
    // Expects plain triangles whose indices are already known to be in range.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = positions[indices[i]];
        // The cross product is as long as twice the triangle's area, so adding it without
        // normalising is what gives large faces more weight.
        const Vector3 face = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
        for (int k = 0; k < 3; ++k)
            normals[indices[i + k]] += face;
    }
    for (auto& normal : normals) {
        const float length = glm::length(normal);
        // A vertex that no face uses, or whose faces have no area or cancel out, has a sum of zero
        // length. It gets the up direction instead of a division by zero.
        normal = length > 0 ? normal / length : Vector3(0, 1, 0);
    }
    return normals;
}

// Copies one primitive into plain triangles and fails at the first inconsistency. Positions are
// read first, because their count is what indices and other attributes are held against. Indices
// come next, because missing normals are computed from them.
ModelPrimitive ReadPrimitive(Reading& reading, const tinygltf::Model& model,
                             const tinygltf::Primitive& source, const std::string& what) {
    if (source.mode != TINYGLTF_MODE_TRIANGLES && source.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
        source.mode != TINYGLTF_MODE_TRIANGLE_FAN)
        reading.Fail(what + ": only triangle primitives are drawn (mode " + std::to_string(source.mode) +
                     ")");
    // Gives the accessor index, or -1 for an attribute the primitive does not have.
    const auto attribute = [&](const char* name) {
        const auto found = source.attributes.find(name);
        return found == source.attributes.end() ? -1 : found->second;
    };
    const int positionAccessor = attribute("POSITION");
    if (positionAccessor < 0) reading.Fail(what + ": no POSITION attribute");
    ModelPrimitive out;
    out.positions = ReadFloats<Vector3>(reading, model, positionAccessor, what + " POSITION");
    const std::size_t count = out.positions.size();
    // Counted per primitive, so an accessor used by two primitives counts twice, as its data is
    // copied twice.
    reading.vertices += count;
    if (reading.vertices > reading.limits.maxVertices)
        reading.Fail("more than " + std::to_string(reading.limits.maxVertices) + " vertices");
    // Without an index accessor the vertices are used in order; writing that out as 0, 1, 2 and so
    // on lets the code below treat both cases alike.
    if (source.indices >= 0) {
        out.indices = ReadIndices(reading, model, source.indices, what + " indices");
    } else {
        out.indices.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            out.indices[i] = static_cast<std::uint32_t>(i);
    }
    // Has to run before NormalsFromFaces, which uses these indices to address positions without a
    // check of its own.
    for (const auto index : out.indices)
        if (index >= count)
            reading.Fail(what + ": index " + std::to_string(index) + " out of range (" +
                         std::to_string(count) + " vertices)");
    out.indices = AsTriangles(std::move(out.indices), source.mode);
    // Drops a remainder that does not fill a triangle: 8 indices become 8 / 3 * 3 = 6.
    out.indices.resize(out.indices.size() / 3 * 3);
    // Counted after strips and fans are expanded, so a strip of 5 indices counts as 9.
    reading.indices += out.indices.size();
    if (reading.indices > reading.limits.maxIndices)
        reading.Fail("more than " + std::to_string(reading.limits.maxIndices) + " indices");

    // An empty list passes, which is how a primitive may go without uvs or tangents.
    const auto sameCount = [&](auto& values, const char* name) {
        if (!values.empty() && values.size() != count)
            reading.Fail(what + " " + name + ": " + std::to_string(values.size()) + " values for " +
                         std::to_string(count) + " positions");
    };
    if (const int normals = attribute("NORMAL"); normals >= 0)
        out.normals = ReadFloats<Vector3>(reading, model, normals, what + " NORMAL");
    else
        out.normals = NormalsFromFaces(out.positions, out.indices);
    sameCount(out.normals, "NORMAL");
    if (const int uvs = attribute("TEXCOORD_0"); uvs >= 0)
        out.uvs = ReadFloats<Vector2>(reading, model, uvs, what + " TEXCOORD_0");
    sameCount(out.uvs, "TEXCOORD_0");
    if (const int tangents = attribute("TANGENT"); tangents >= 0)
        out.tangents = ReadFloats<Vector4>(reading, model, tangents, what + " TANGENT");
    sameCount(out.tangents, "TANGENT");

    // A negative index passes, as it means the primitive has no material.
    if (source.material >= static_cast<int>(model.materials.size()))
        reading.Fail(what + ": no material " + std::to_string(source.material));
    out.material = source.material;
    // Bounds start at the first position and not at zero, so a mesh far from the origin is not
    // stretched to include it. With no positions they keep their defaults.
    if (count) {
        out.boundsMin = out.boundsMax = out.positions[0];
        for (const auto& p : out.positions) {
            out.boundsMin = glm::min(out.boundsMin, p);
            out.boundsMax = glm::max(out.boundsMax, p);
        }
    }
    return out;
}

// Goes from a texture index to its image. A negative index gives null, meaning the material has no
// such texture, while a texture that is named but has no decoded image is an error. Textures with
// the same source share one Texture object.
std::shared_ptr<const Texture> TextureOf(const Reading& reading, const tinygltf::Model& model, int index,
                                         const std::string& what) {
    if (index < 0) return nullptr;
    if (static_cast<std::size_t>(index) >= model.textures.size())
        reading.Fail(what + ": no texture " + std::to_string(index));
    const int source = model.textures[index].source;
    if (source < 0 || static_cast<std::size_t>(source) >= reading.images.size() || !reading.images[source])
        reading.Fail(what + ": texture " + std::to_string(index) + " has no decodable image");
    return reading.images[source];
}

// Expects `index` to be in range; FromFile passes only indices from its loop over the materials.
ModelMaterial ReadMaterial(const Reading& reading, const tinygltf::Model& model, int index) {
    const auto& source = model.materials[index];
    const std::string what = "material " + std::to_string(index);
    ModelMaterial out;
    out.name = source.name;
    const auto& pbr = source.pbrMetallicRoughness;
    // Bounded by the list's own size as well, so channels the list lacks keep the defaults of
    // ModelMaterial.
    for (int i = 0; i < 4 && i < static_cast<int>(pbr.baseColorFactor.size()); ++i)
        out.baseColor[i] = static_cast<float>(pbr.baseColorFactor[i]);
    out.metallic = static_cast<float>(pbr.metallicFactor);
    out.roughness = static_cast<float>(pbr.roughnessFactor);
    for (int i = 0; i < 3 && i < static_cast<int>(source.emissiveFactor.size()); ++i)
        out.emissive[i] = static_cast<float>(source.emissiveFactor[i]);
    out.alphaCutoff = static_cast<float>(source.alphaCutoff);
    out.normalScale = static_cast<float>(source.normalTexture.scale);
    out.occlusionStrength = static_cast<float>(source.occlusionTexture.strength);
    // Checked after the narrowing to float, as these are the values that get stored.
    const float numbers[] = {out.baseColor.x, out.baseColor.y, out.baseColor.z, out.baseColor.w,
                             out.metallic,    out.roughness,   out.emissive.x,  out.emissive.y,
                             out.emissive.z,  out.alphaCutoff, out.normalScale, out.occlusionStrength};
    if (!Finite(numbers, std::size(numbers))) reading.Fail(what + ": holds a number that is not finite");
    // "OPAQUE" and an empty mode both keep the default. An unknown word fails instead of being
    // drawn in some other mode.
    if (source.alphaMode == "MASK")
        out.alphaMode = ModelAlphaMode::mask;
    else if (source.alphaMode == "BLEND")
        out.alphaMode = ModelAlphaMode::blend;
    else if (!source.alphaMode.empty() && source.alphaMode != "OPAQUE")
        reading.Fail(what + ": unknown alpha mode '" + source.alphaMode + "'");
    out.doubleSided = source.doubleSided;
    // The extension's presence is the whole signal; its contents are not read.
    out.unlit = source.extensions.count("KHR_materials_unlit") > 0;
    out.baseColorTexture = TextureOf(reading, model, pbr.baseColorTexture.index, what + " base colour");
    out.metallicRoughnessTexture =
        TextureOf(reading, model, pbr.metallicRoughnessTexture.index, what + " metallic-roughness");
    out.normalTexture = TextureOf(reading, model, source.normalTexture.index, what + " normal");
    out.occlusionTexture = TextureOf(reading, model, source.occlusionTexture.index, what + " occlusion");
    out.emissiveTexture = TextureOf(reading, model, source.emissiveTexture.index, what + " emissive");
    return out;
}

// Fills the node's pose from a matrix or from separate parts. A full matrix wins and the parts are
// then not looked at; a part that is absent keeps the node's default.
void ReadPose(const Reading& reading, const tinygltf::Node& source, ModelNode& node,
              const std::string& what) {
    if (source.matrix.size() == 16) {
        glm::mat4 matrix;
        // glTF lists a matrix column by column and glm indexes the column first, so element 12
        // lands in matrix[3][0], the x of the translation.
        for (int i = 0; i < 16; ++i)
            matrix[i / 4][i % 4] = static_cast<float>(source.matrix[i]);
        // Outputs that glm::decompose demands; the node keeps only scale, rotation and position.
        glm::vec3 skew;
        glm::vec4 perspective;
        if (!Finite(&matrix[0][0], 16) ||
            !glm::decompose(matrix, node.scale, node.rotation, node.position, skew, perspective))
            reading.Fail(what + ": matrix is not a finite affine transform");
        return;
    }
    if (source.translation.size() == 3)
        node.position = Vector3(source.translation[0], source.translation[1], source.translation[2]);
    // The constructor takes w first, so element 3 leads. Passed in file order, the identity 0 0 0
    // 1 would become a half turn about z.
    if (source.rotation.size() == 4) // glTF stores x, y, z, w
        node.rotation =
            Quaternion(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                       static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]));
    if (source.scale.size() == 3) node.scale = Vector3(source.scale[0], source.scale[1], source.scale[2]);
    const float numbers[] = {node.position.x, node.position.y, node.position.z, node.rotation.w,
                             node.rotation.x, node.rotation.y, node.rotation.z, node.scale.x,
                             node.scale.y,    node.scale.z};
    if (!Finite(numbers, std::size(numbers))) reading.Fail(what + ": holds a number that is not finite");
    // Brings rounded file values back to unit length; an all-zero rotation has no direction and is
    // left as it is.
    if (glm::length(node.rotation) > 0) node.rotation = glm::normalize(node.rotation);
}

} // namespace

// The order of steps matters: parsing fills the images that materials need, meshes are read before
// the nodes that refer to them, and parent links must be complete before cycles and roots are
// checked. Renaming comes last, once the lists of siblings are final.
std::shared_ptr<const ModelData> ModelData::FromFile(const std::string& path, const ModelLimits& limits) {
    RequireReadableFile(path);
    Reading reading{path, limits, {}, {}, {}};
    std::error_code error;
    // A bare "chair.glb" has an empty parent path, so "." stands for the current folder. The
    // canonical form is needed because InsideFolder compares it with canonical paths.
    reading.folder = fs::weakly_canonical(
        fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path(), error);
    // The file itself is read through ReadWholeFile too, which holds it to the size limit.

    tinygltf::TinyGLTF loader;
    // The callbacks receive the address of `reading`, so it has to stay in place until the load
    // call returns.
    loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &reading});
    loader.SetImageLoader(&DecodeImage, &reading);
    tinygltf::Model model;
    std::string err, warn;
    // The extension alone chooses the parser and is compared exactly, in lower case.
    const std::string extension = fs::path(path).extension().string();
    bool ok = false;
    if (extension == ".glb")
        ok = loader.LoadBinaryFromFile(&model, &err, &warn, path);
    else if (extension == ".gltf")
        ok = loader.LoadASCIIFromFile(&model, &err, &warn, path);
    else
        reading.Fail("not a .gltf or .glb file");
    if (!ok) {
        // Trailing newlines go first, so the semicolons that replace the others only stand between
        // messages: "a", newline, "b", newline becomes "a;b".
        while (!err.empty() && (err.back() == '\n' || err.back() == ' '))
            err.pop_back();
        std::replace(err.begin(), err.end(), '\n', ';');
        reading.Fail(err.empty() ? "not a glTF 2.0 file" : err);
    }
    // Only extensions the file calls required stop the load; one it merely uses does not.
    for (const auto& required : model.extensionsRequired)
        if (!Supported(required))
            reading.Fail("needs the extension " + required + ", which is not supported" +
                         (required == "KHR_draco_mesh_compression" ? " (Draco compression)" : ""));
    if (model.nodes.size() > limits.maxNodes)
        reading.Fail("more than " + std::to_string(limits.maxNodes) + " nodes");

    auto out = std::make_shared<ModelData>();
    out->name = AssetNameOf(path);
    // Materials and meshes keep the file's order, so the indices stored in primitives and nodes
    // stay valid without translation.
    for (std::size_t i = 0; i < model.materials.size(); ++i)
        out->materials.push_back(ReadMaterial(reading, model, static_cast<int>(i)));
    for (std::size_t m = 0; m < model.meshes.size(); ++m) {
        ModelMesh mesh;
        mesh.name = model.meshes[m].name;
        for (std::size_t p = 0; p < model.meshes[m].primitives.size(); ++p)
            mesh.primitives.push_back(
                ReadPrimitive(reading, model, model.meshes[m].primitives[p],
                              "mesh " + std::to_string(m) + " primitive " + std::to_string(p)));
        out->meshes.push_back(std::move(mesh));
    }

    // All nodes exist before any is filled, because a parent may come earlier in the list than its
    // child and writes to the child's `parent`.
    out->nodes.resize(model.nodes.size());
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const auto& source = model.nodes[i];
        const std::string what = "node " + std::to_string(i);
        auto& node = out->nodes[i];
        node.name = source.name.empty() ? "node" + std::to_string(i) : source.name;
        // A negative index passes and means a node without a mesh.
        if (source.mesh >= static_cast<int>(model.meshes.size()))
            reading.Fail(what + ": no mesh " + std::to_string(source.mesh));
        node.mesh = source.mesh;
        ReadPose(reading, source, node, what);
        for (const int child : source.children) {
            if (child < 0 || static_cast<std::size_t>(child) >= model.nodes.size())
                reading.Fail(what + ": no child node " + std::to_string(child));
            // Also catches a child listed twice by the same node, since the first mention has
            // already set its parent.
            if (out->nodes[child].parent >= 0 || child == static_cast<int>(i))
                reading.Fail("node " + std::to_string(child) +
                             " has more than one parent or is its own child");
            out->nodes[child].parent = static_cast<int>(i);
            node.children.push_back(child);
        }
    }
    // Every node has at most one parent now, so a loop is a chain of parents that never ends.
    for (std::size_t i = 0; i < out->nodes.size(); ++i) {
        // Without a loop, a chain among n nodes has at most n - 1 parents, so more than n steps
        // prove one. If nodes 0 and 1 are each other's parent, the third step fails. Such nodes
        // have a parent each, so without this test they would never be reached from a root.
        std::size_t steps = 0;
        for (int at = out->nodes[i].parent; at >= 0; at = out->nodes[at].parent)
            if (++steps > out->nodes.size())
                reading.Fail("the node tree has a cycle through node " + std::to_string(i));
    }
    // A file that names no default scene gets its first one. If there is no scene at that index,
    // each node without a parent becomes a root.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (static_cast<std::size_t>(sceneIndex) < model.scenes.size()) {
        for (const int root : model.scenes[sceneIndex].nodes) {
            if (root < 0 || static_cast<std::size_t>(root) >= out->nodes.size() ||
                out->nodes[root].parent >= 0)
                reading.Fail("scene " + std::to_string(sceneIndex) + ": node " + std::to_string(root) +
                             " is not a root");
            out->roots.push_back(root);
        }
    } else {
        for (std::size_t i = 0; i < out->nodes.size(); ++i)
            if (out->nodes[i].parent < 0) out->roots.push_back(static_cast<int>(i));
    }
    // Scene data addresses parts by path, so siblings must differ by name.
    const auto uniqueNames = [&](const std::vector<int>& siblings) {
        // Counts each name among the siblings in order and renames in place: three nodes called
        // "leg" become "leg", "leg (2)" and "leg (3)". The count is taken before the suffix is
        // added, so it is kept under the original name.
        std::unordered_map<std::string, int> seen;
        for (const int index : siblings) {
            auto& name = out->nodes[index].name;
            const int count = ++seen[name];
            if (count > 1) name += " (" + std::to_string(count) + ")";
        }
    };
    // Roots have no common parent but are siblings all the same. Nodes under different parents may
    // share a name, as their paths differ.
    uniqueNames(out->roots);
    for (const auto& node : out->nodes)
        uniqueNames(node.children);
    return out;
}

} // namespace tavrel
