#pragma once
// Sprites for images and sprite renderers: either a picture (a PNG or JPEG asset) or a plain
// colour, which stands in for flat UI backgrounds and for icons not drawn yet.
//
// In scene data a sprite field (type SpriteRef) takes
//   "ui/icons/bed.png"            a picture under the assets folder
//   { "color": [r, g, b, a] }     a plain-colour sprite
//   null or ""                    no sprite
// Fields typed AssetRef<Sprite> take the path form only.
#include "platform/assets/Asset.h"
#include "platform/assets/Texture.h"
#include "platform/math/Math.h"

#include <memory>
#include <string>

namespace tavrel {

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture; // null for a plain-colour sprite
    Color color{1, 1, 1, 1};                // the plain colour; white for a picture
    Vector2 pivot{0.5f, 0.5f};              // in 0..1 of the sprite's size

    bool isColor() const { return texture == nullptr; }
    // Size in pixels; a plain-colour sprite counts as 1x1.
    int width() const { return texture ? texture->width : 1; }
    int height() const { return texture ? texture->height : 1; }

    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture);
    static std::shared_ptr<const Sprite> FromColor(const Color& color);
};

// A sprite asset is its image file; the texture is shared with AssetRef<Texture> users of that file.
template <> struct AssetLoader<Sprite> {
    static constexpr const char* kKind = "sprite";
    static std::shared_ptr<const Sprite> Load(const std::string& fullPath);
};

// The value a sprite field holds. Two refs are equal when they name one sprite asset, or when both
// are plain colours of the same value, or both are empty.
class SpriteRef {
public:
    SpriteRef() = default;
    SpriteRef(AssetRef<Sprite> asset) : path_(asset.path()), sprite_(asset.shared()) {}
    SpriteRef(std::string path, std::shared_ptr<const Sprite> sprite)
        : path_(std::move(path)), sprite_(std::move(sprite)) {}
    static SpriteRef FromColor(const Color& color) { return SpriteRef({}, Sprite::FromColor(color)); }

    const Sprite* get() const { return sprite_.get(); }
    const Sprite* operator->() const { return sprite_.get(); }
    const Sprite& operator*() const { return *sprite_; }
    explicit operator bool() const { return sprite_ != nullptr; }
    const std::string& path() const { return path_; } // "" for plain colours
    const std::shared_ptr<const Sprite>& shared() const { return sprite_; }

    friend bool operator==(const SpriteRef& a, const SpriteRef& b);

private:
    std::string path_;
    std::shared_ptr<const Sprite> sprite_;
};

template <> struct ValueTraits<SpriteRef> final : ValueType {
    std::string Name() const override { return "sprite"; }
    void Read(void* target, const Json& value, ReadContext& context) const override;
    Json Write(const void* source) const override;
    Json Schema() const override;
};

} // namespace tavrel
