#pragma once
// Files made on the fly for asset tests, in a fresh folder per test, and a ReadContext that resolves
// asset paths against that folder and keeps the errors.
#include "platform/reflect/ValueType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavrel::test {

class TempAssetDir {
public:
    TempAssetDir();
    ~TempAssetDir();
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    // 4x2 RGBA PNG; pixel (x, y) = (x * 60, y * 120, 7, 255).
    std::string WritePng(const std::string& name) const;
    // Mono 16-bit WAV of `seconds` of a ramp.
    std::string WriteWav(const std::string& name, double seconds, int sampleRate = 8000,
                         int channels = 1) const;
    std::string WriteBytes(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

class AssetReadContext final : public ReadContext {
public:
    explicit AssetReadContext(std::filesystem::path root) : root_(std::move(root)) {}
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    std::string ResolveAsset(std::string_view relative) override { return (root_ / relative).string(); }
    std::vector<std::string> errors;

protected:
    void Report(const std::string& message) override { errors.push_back(pointer + ": " + message); }

private:
    std::filesystem::path root_;
};

} // namespace tavrel::test
