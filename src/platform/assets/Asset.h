#pragma once
// Assets named in scene data by a path under the assets folder ("audio/step1.wav"). Each kind
// specialises AssetLoader<T> with a Load from a checked full path; loaded assets are shared
// through one cache, so five beds naming one texture load it once.
#include "platform/reflect/Values.h"

#include <memory>
#include <string>

namespace tavrel {

// Specialise per asset kind:
//   template <> struct AssetLoader<AudioClip> {
//       static constexpr const char* kKind = "audio clip";
//       static std::shared_ptr<const AudioClip> Load(const std::string& fullPath); // throws on failure
//   };
template <class T> struct AssetLoader;

template <class T> class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<const T> asset)
        : path_(std::move(path)), asset_(std::move(asset)) {}
    const T* get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    const T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& path() const { return path_; } // as written in the scene data
    const std::shared_ptr<const T>& shared() const { return asset_; }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

private:
    std::string path_;
    std::shared_ptr<const T> asset_;
};

// Keeps loaded assets by full path and kind for the life of the process.
std::shared_ptr<const void> FindCachedAsset(const std::string& key);
void CacheAsset(const std::string& key, std::shared_ptr<const void> asset);

template <class T> std::shared_ptr<const T> LoadAsset(const std::string& fullPath) {
    const std::string key = std::string(AssetLoader<T>::kKind) + ":" + fullPath;
    if (auto cached = FindCachedAsset(key)) return std::static_pointer_cast<const T>(cached);
    auto loaded = AssetLoader<T>::Load(fullPath);
    CacheAsset(key, loaded);
    return loaded;
}

template <class T> struct ValueTraits<AssetRef<T>> final : ValueType {
    std::string Name() const override { return AssetLoader<T>::kKind; }
    void Read(void* target, const Json& value, ReadContext& context) const override {
        auto& ref = *static_cast<AssetRef<T>*>(target);
        if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
            ref = {};
            return;
        }
        if (!value.is_string()) {
            std::string what = "an asset path (";
            what += AssetLoader<T>::kKind;
            what += ")";
            ExpectKind(value, Json::value_t::string, what, context);
            return;
        }
        const auto relative = value.get<std::string>();
        const std::string full = context.ResolveAsset(relative);
        if (full.empty()) return;
        try {
            ref = AssetRef<T>(relative, LoadAsset<T>(full));
        } catch (const std::exception& error) {
            context.Error(std::string("cannot load ") + AssetLoader<T>::kKind + " '" + relative +
                          "': " + error.what());
        }
    }
    Json Write(const void* source) const override {
        auto& ref = *static_cast<const AssetRef<T>*>(source);
        return ref ? Json(ref.path()) : Json(nullptr);
    }
    Json Schema() const override {
        return {{"type", Json::array({"string", "null"})}, {"description", AssetLoader<T>::kKind}};
    }
};

} // namespace tavrel
