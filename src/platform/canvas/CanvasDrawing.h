#pragma once
// How canvas elements draw, attached to each type where it registers: the renderer knows no UI type.
// Canvases and canvas groups change what their subtree draws with; images, sprites, rounded boxes
// and labels add quads.
#include "platform/render/DrawList.h"

namespace tavrel {

void EnterCanvas(const Component& component, DrawContext& context);
void EnterCanvasGroup(const Component& component, DrawContext& context);
void CollectImage(const Component& component, const DrawContext& context, DrawList& list);
void CollectSpriteRenderer(const Component& component, const DrawContext& context, DrawList& list);
void CollectRoundedBox(const Component& component, const DrawContext& context, DrawList& list);
void CollectTextLabel(const Component& component, const DrawContext& context, DrawList& list);

} // namespace tavrel
