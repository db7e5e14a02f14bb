/*
 * Turns canvas components into quads for the draw list. The enter hooks alter the context their
 * subtree draws with: unit scales, canvas origin and alpha. The collect hooks read that context,
 * work out a rectangle in metres and hand over one quad, or one for each glyph of a label. The
 * hooks cast their component without a check, so each must be attached only to a matching type.
 */
#include "platform/canvas/CanvasDrawing.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RoundedBoxVisual.h"
#include "platform/canvas/SpriteRenderer.h"
#include "platform/canvas/TextLabel.h"
#include "platform/canvas/UIRect.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"

#include <algorithm>

namespace tavrel {

namespace {
constexpr float kSpritePixelsPerMetre = 100.0f;
} // namespace

void EnterCanvas(const Component& component, DrawContext& context) {
    const auto& canvas = static_cast<const Canvas&>(component);
    // An inner canvas replaces the scales of an outer one instead of multiplying them.
    context.rectScale = context.fontScale = canvas.scale;
    context.canvas = reinterpret_cast<std::uintptr_t>(&canvas);
    context.canvasOrigin = Vector3(context.world[3]);
}

void EnterCanvasGroup(const Component& component, DrawContext& context) {
    const auto& group = static_cast<const CanvasGroup&>(component);
    const float alpha = std::clamp(group.alpha, 0.0f, 1.0f);
    // Below a context alpha of 0.5, a group at 0.5 draws at 0.25, or at 0.5 when it ignores its
    // parents.
    context.alpha = group.ignoreParentGroups ? alpha : context.alpha * alpha;
}

static void AddSprite(const SpriteGraphic& graphic, Vector2 min, Vector2 max, const DrawContext& context,
                      DrawList& list) {
    UiQuad quad;
    quad.min = min;
    quad.max = max;
    quad.color = graphic.color;
    // Without a sprite the quad stays a plain block of the graphic's colour; a colour sprite tints
    // it, and a picture adds its texture by address, not by copy.
    if (const Sprite* sprite = graphic.sprite.get()) {
        if (sprite->isColor())
            quad.color *= sprite->color;
        else
            quad.texture = &sprite->texture;
    }
    list.AddUiQuad(context, quad);
}

void CollectImage(const Component& component, const DrawContext& context, DrawList& list) {
    // An image is as big as its rectangle; without one there is nothing to fill.
    if (const UIRect* rect = component.GetComponent<UIRect>())
        AddSprite(static_cast<const SpriteGraphic&>(component), rect->min() * context.rectScale,
                  rect->max() * context.rectScale, context, list);
}

void CollectSpriteRenderer(const Component& component, const DrawContext& context, DrawList& list) {
    const auto& graphic = static_cast<const SpriteGraphic&>(component);
    if (const UIRect* rect = component.GetComponent<UIRect>())
        return AddSprite(graphic, rect->min() * context.rectScale, rect->max() * context.rectScale, context,
                         list);
    // A world sprite is as big as its picture at a fixed pixel density.
    const Sprite* sprite = graphic.sprite.get();
    // With neither rectangle nor picture there is no size to draw at.
    if (!sprite) return;
    // 200 by 100 pixels give 2 by 1 metres; a pivot of (0.5, 0.5) then spans -1 to 1 and -0.5 to
    // 0.5.
    const Vector2 size = Vector2(sprite->width(), sprite->height()) / kSpritePixelsPerMetre;
    AddSprite(graphic, -sprite->pivot * size, (Vector2(1) - sprite->pivot) * size, context, list);
}

void CollectRoundedBox(const Component& component, const DrawContext& context, DrawList& list) {
    const auto& box = static_cast<const RoundedBoxVisual&>(component);
    const float shorter = std::min(box.size.x, box.size.y);
    UiQuad quad;
    quad.min = -0.5f * box.size;
    quad.max = 0.5f * box.size;
    quad.color = box.color;
    quad.rounded = true;
    // Radii are fractions of the shorter side; the cap of 0.5 lets two corners meet on it but not
    // overlap.
    auto radius = [&](float fraction) { return std::clamp(fraction, 0.0f, 0.5f) * shorter; };
    quad.radii = {radius(box.topLeftRadius), radius(box.topRightRadius), radius(box.bottomLeftRadius),
                  radius(box.bottomRightRadius)};
    list.AddUiQuad(context, quad);
}

void CollectTextLabel(const Component& component, const DrawContext& context, DrawList& list) {
    const auto& label = static_cast<const TextLabel&>(component);
    if (label.text.empty()) return;
    const UIRect* rect = component.GetComponent<UIRect>();
    const float points = context.fontScale; // metres per point
    // The layout works in points, so metres are divided by metres per point: 200 units at 0.001
    // are 0.2 m, or 200 points when the font scale is also 0.001.
    const float maxWidth = rect ? rect->size.x * context.rectScale / points : 0.0f;
    const float maxHeight = rect ? rect->size.y * context.rectScale / points : 0.0f;
    const TextLayout& layout = label.Layout(maxWidth, maxHeight);
    // The block is laid out around its centre; a rectangle moves that centre to its own.
    const Vector2 centre = rect ? 0.5f * (rect->min() + rect->max()) * context.rectScale : Vector2(0);
    // Bound by reference because the quads keep its address, and a local copy would be gone after
    // this function. Asked for after Layout, so glyphs baked up to then are in the texture.
    const auto& atlas = FontAtlas::Shared().texture();
    for (const LaidGlyph& glyph : layout.glyphs()) {
        UiQuad quad;
        quad.min = centre + glyph.min * points;
        quad.max = centre + glyph.max * points;
        quad.uvMin = glyph.uvMin;
        quad.uvMax = glyph.uvMax;
        quad.color = glyph.color;
        if (!glyph.solid) quad.texture = &atlas;
        list.AddUiQuad(context, quad);
    }
}

} // namespace tavrel
