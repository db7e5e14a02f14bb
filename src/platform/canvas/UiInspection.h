#pragma once
// Where a label's text lands in the world, measured the way the canvas draws it, for checks of
// what a user can read: the drawn glyphs' box, the label's rectangle, the panel it sits on, the
// side it reads from and the height of its capitals. `tavrel-vr lint-ui` and the load-time
// overflow warning use it.
//
// The panel of an element is the nearest background above it: walking up from its parent, the
// first object that has a UIRect, a RoundedBoxVisual or a flat-faced Renderer, or whose child
// (beside the element's branch) carries an Image with a UIRect, a RoundedBoxVisual or a Renderer;
// the largest of those found on that level.
#include "platform/canvas/TextLabel.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

// The sizes below a canvas: metres per UIRect unit and per font point at `object`.
struct CanvasScales {
    float rect = 1.0f;
    float font = 0.001f;
};
CanvasScales LabelScales(const GameObject& object);

// A rectangle in an object's local plane (x right, y up), placed in the world by `world`.
struct PlaneRect {
    glm::mat4 world{1.0f};
    Vector2 min{0}, max{0};                 // metres, local
    std::array<Vector3, 4> Corners() const; // world: bottom left, bottom right, top right, top left
    float Area() const { return (max.x - min.x) * (max.y - min.y); }
};

struct LabelMeasure {
    PlaneRect ink;                  // the drawn glyphs
    std::optional<PlaneRect> rect;  // the label's own UIRect
    std::optional<PlaneRect> panel; // the background it sits on
    const GameObject* panelObject = nullptr;
    Vector3 readableSide{0, 0, -1}; // world direction the text is read from
    Vector3 up{0, 1, 0};            // world direction of the text's up
    float capHeight = 0;            // metres, at the size it is drawn
    std::vector<char32_t> missing;  // characters the font has no glyph for
};

// Nothing for a label without visible text.
std::optional<LabelMeasure> MeasureLabel(const TextLabel& label);
// The background under `object`, if any.
std::optional<PlaneRect> PanelOf(const GameObject& object, const GameObject** panelObject = nullptr);
// How far (metres, in `plane`'s plane) the points stick out of it; 0 when inside.
float Overhang(const PlaneRect& plane, const std::array<Vector3, 4>& points);

// Labels without a UIRect whose text overflows their panel, one line each, for every label of the
// scene (inactive ones included): such a label cannot wrap, so its text is too long for its place.
std::vector<std::string> FindOverflowingLabels(const std::vector<std::unique_ptr<GameObject>>& roots);

} // namespace tavrel
