/*
 * Builds sprites from a texture or a plain colour and converts SpriteRef values between memory and
 * scene JSON. A sprite without a texture counts as a colour sprite, and equality and writing both
 * branch on that. Reading reports problems to the ReadContext and assigns the target only after a
 * value has passed, so a rejected value leaves the field as it was.
 */
#include "platform/assets/Sprite.h"

namespace tavrel {

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    // The name has to be copied before the next statement moves the texture pointer away.
    sprite->name = texture ? texture->name : std::string();
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromColor(const Color& color) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "color";
    sprite->color = color;
    return sprite;
}

std::shared_ptr<const Sprite> AssetLoader<Sprite>::Load(const std::string& fullPath) {
    return Sprite::FromTexture(LoadAsset<Texture>(fullPath));
}

bool operator==(const SpriteRef& a, const SpriteRef& b) {
    if (a.sprite_ == b.sprite_) return true;
    // Past the pointer test, only two colour sprites can still match: separate objects both
    // holding (1, 0, 0, 1) are equal, while two separate picture sprites differ even if their
    // paths agree.
    if (!a.sprite_ || !b.sprite_) return false;
    return a.sprite_->isColor() && b.sprite_->isColor() && a.sprite_->color == b.sprite_->color;
}

void ValueTraits<SpriteRef>::Read(void* target, const Json& value, ReadContext& context) const {
    auto& ref = *static_cast<SpriteRef*>(target);
    if (value.is_null() || value.is_string()) {
        AssetRef<Sprite> asset;
        // The path reader reports failure through the context, so an unchanged error count is the
        // sign that asset may be stored.
        const int before = context.errorCount;
        ValueOf<AssetRef<Sprite>>().Read(&asset, value, context);
        if (context.errorCount == before) ref = asset;
        return;
    }
    if (!value.is_object()) {
        context.Error("expected a sprite (an image path or {\"color\": [r, g, b, a]}), got " +
                      JsonKindName(value));
        return;
    }
    // A bad key does not end the check: the remaining keys and the colour are still examined, so
    // one read can report several mistakes, and ok then blocks the assignment.
    bool ok = true;
    for (auto& [key, item] : value.items())
        if (key != "color") {
            ReadContext::Scope scope(context, key);
            context.Error("unknown key '" + key + "' of a sprite (only \"color\")");
            ok = false;
        }
    if (!value.contains("color")) {
        context.Error("a sprite object needs \"color\": [r, g, b, a]");
        return;
    }
    ReadContext::Scope scope(context, "color");
    float rgba[4];
    if (ReadFloats(value["color"], rgba, 4, "[r, g, b, a]", context) && ok)
        ref = SpriteRef::FromColor(Color(rgba[0], rgba[1], rgba[2], rgba[3]));
}

Json ValueTraits<SpriteRef>::Write(const void* source) const {
    auto& ref = *static_cast<const SpriteRef*>(source);
    // The empty case must come first, because the colour test dereferences the sprite.
    if (!ref) return nullptr;
    if (ref->isColor()) {
        const Color& c = ref->color;
        return Json{{"color", Json::array({c.x, c.y, c.z, c.w})}};
    }
    return ref.path();
}

Json ValueTraits<SpriteRef>::Schema() const {
    return {{"description", "sprite: an image path or a plain colour"},
            {"oneOf", Json::array({Json{{"type", Json::array({"string", "null"})}},
                                   Json{{"type", "object"},
                                        {"properties", {{"color", FloatsSchema(4)}}},
                                        {"required", Json::array({"color"})},
                                        {"additionalProperties", false}}})}};
}

} // namespace tavrel
