/*
 * Works out where label text lands in the world and how far it runs past the background behind it.
 * MeasureLabel takes the label's own layout, converts its points to local metres through the
 * nearest canvas scale, and adds the panel that PanelOf finds by climbing the hierarchy.
 * FindOverflowingLabels does this for a whole scene and hands the ink corners to Overhang, which
 * compares them in the panel's local plane, so label and panel may be turned differently.
 */
#include "platform/canvas/UiInspection.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/FontAtlas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RichText.h"
#include "platform/canvas/RoundedBoxVisual.h"
#include "platform/canvas/UIRect.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstdio>

namespace tavrel {

namespace {

// Overhang below this is rounding, not overflow.
constexpr float kToleranceMetres = 0.0005f;

// Min and max come in canvas units and are scaled to metres here; the transform's own scale stays
// in the matrix.
std::optional<PlaneRect> RectOf(const UIRect& rect) {
    const float scale = LabelScales(rect.gameObject()).rect;
    return PlaneRect{rect.transform().localToWorldMatrix(), rect.min() * scale, rect.max() * scale};
}

// A background drawn by `object` itself, if it has one.
std::optional<PlaneRect> BackgroundOf(const GameObject& object, bool rectAlone) {
    // An ancestor's UIRect counts by itself, but an object beside the branch also needs an Image.
    // Otherwise the search goes on to the box and the renderer.
    if (const UIRect* rect = object.GetComponent<UIRect>())
        if (rectAlone || object.GetComponent<Image>()) return RectOf(*rect);
    const glm::mat4 world = object.transform().localToWorldMatrix();
    if (const RoundedBoxVisual* box = object.GetComponent<RoundedBoxVisual>())
        return PlaneRect{world, -0.5f * box->size, 0.5f * box->size};
    if (const Renderer* renderer = object.GetComponent<Renderer>()) {
        // A mirrored renderer can have a negative size, which would swap min and max below.
        const Vector3 size = glm::abs(renderer->size);
        // A box counts as flat when its depth is at most a fifth of its shorter side: 1 x 0.5 x
        // 0.08 passes (limit 0.1), 1 x 0.5 x 0.2 does not.
        const bool flat = renderer->mesh == MeshKind::quad ||
                          (renderer->mesh == MeshKind::box && size.z <= 0.2f * std::min(size.x, size.y));
        if (flat) return PlaneRect{world, -0.5f * Vector2(size), 0.5f * Vector2(size)};
    }
    return std::nullopt;
}

// Reads one UTF-8 character and moves `at` past it; `at` must be inside the text. For E2 82 AC,
// extra is 2, the first byte keeps 0x02, and the two following bytes bring the code to 0x20AC. The
// loop also checks the size, so a sequence cut off at the end is not read past it.
char32_t Decode(std::string_view text, std::size_t& at) {
    const auto byte = static_cast<unsigned char>(text[at++]);
    if (byte < 0x80) return byte;
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t code = byte & (0x3F >> extra);
    for (int i = 0; i < extra && at < text.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    return code;
}

} // namespace

// The search starts at the object itself and the nearest canvas wins. Without one the defaults
// apply, where a UIRect unit is a metre and a font point a millimetre.
CanvasScales LabelScales(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (const Canvas* canvas = at->GetComponent<Canvas>()) return {canvas->scale, canvas->scale};
    return {};
}

std::array<Vector3, 4> PlaneRect::Corners() const {
    auto at = [&](float x, float y) { return Vector3(world * Vector4(x, y, 0, 1)); };
    return {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y)};
}

float Overhang(const PlaneRect& plane, const std::array<Vector3, 4>& points) {
    const glm::mat4 toLocal = glm::inverse(plane.world);
    // Starting from 0 makes points inside the plane, whose distances are negative, count as no
    // overhang. The result is the largest distance past a single edge: x = 0.53 against an edge at
    // 0.5 gives 0.03, or 0.06 m if the plane is scaled by 2.
    float worst = 0;
    for (const Vector3& point : points) {
        const Vector3 local = Vector3(toLocal * Vector4(point, 1));
        worst = std::max({worst, plane.min.x - local.x, local.x - plane.max.x, plane.min.y - local.y,
                          local.y - plane.max.y});
    }
    // Local units are metres only while the plane is not scaled; scale the overhang back.
    const float scale = glm::length(Vector3(plane.world[0]));
    return worst * scale;
}

std::optional<PlaneRect> PanelOf(const GameObject& object, const GameObject** panelObject) {
    const GameObject* branch = &object;
    // `branch` trails one step behind `at`, so the subtree the search came from is not taken for
    // its own background.
    for (const GameObject* at = object.parent(); at; branch = at, at = at->parent()) {
        std::optional<PlaneRect> best;
        const GameObject* bestObject = nullptr;
        auto consider = [&](const GameObject& candidate, bool rectAlone) {
            auto found = BackgroundOf(candidate, rectAlone);
            // The strict comparison keeps the earlier candidate on a tie, so the ancestor wins
            // over its children. Areas are compared in each candidate's local units.
            if (found && (!best || found->Area() > best->Area())) {
                best = found;
                bestObject = &candidate;
            }
        };
        consider(*at, true);
        for (const auto& child : at->children())
            if (child.get() != branch) consider(*child, false);
        // The nearest level with a background ends the search, even if a larger one lies higher
        // up.
        if (best) {
            if (panelObject) *panelObject = bestObject;
            return best;
        }
    }
    return std::nullopt;
}

std::optional<LabelMeasure> MeasureLabel(const TextLabel& label) {
    if (label.text.empty()) return std::nullopt;
    const GameObject& object = label.gameObject();
    const CanvasScales scales = LabelScales(object);
    const UIRect* rect = object.GetComponent<UIRect>();
    const float points = scales.font;
    // The layout works in points, so the rectangle goes to metres and then to points. Under a
    // canvas the two scales cancel and 200 units give 200 points; without one, a 1 m wide
    // rectangle gives 1000. Zero means no limit.
    const float maxWidth = rect ? rect->size.x * scales.rect / points : 0.0f;
    const float maxHeight = rect ? rect->size.y * scales.rect / points : 0.0f;
    const TextLayout& layout = label.Layout(maxWidth, maxHeight);
    if (layout.glyphs().empty()) return std::nullopt;
    // Glyph positions count from the block's centre, which the pivot may move off the transform:
    // size 100, pivot 0 and scale 0.001 put it at 0.05 m.
    const Vector2 centre = rect ? 0.5f * (rect->min() + rect->max()) * scales.rect : Vector2(0);
    // An inverted box lets the first glyph set both corners; the check above ensures there is one.
    Vector2 lo(1e30f), hi(-1e30f);
    for (const LaidGlyph& glyph : layout.glyphs()) {
        lo = glm::min(lo, glyph.min);
        hi = glm::max(hi, glyph.max);
    }
    LabelMeasure measure;
    const glm::mat4 world = object.transform().localToWorldMatrix();
    measure.ink = {world, centre + lo * points, centre + hi * points};
    if (rect) measure.rect = RectOf(*rect);
    measure.panel = PanelOf(object, &measure.panelObject);
    measure.readableSide = -glm::normalize(object.transform().forward());
    measure.up = glm::normalize(object.transform().up());
    FontAtlas& atlas = FontAtlas::Shared();
    // The top of H divided by the atlas pixel height is the capitals' share of the font size. A
    // share of 0.7 at 36 points, 0.001 m per point and world scale 1 gives 0.0252 m.
    const float capPixels = atlas.Glyph(FontFace::regular, U'H').max.y;
    const float scale = glm::length(Vector3(world[1]));
    measure.capHeight = capPixels / atlas.pixelHeight() * label.fittedSize() * points * scale;
    const std::string plain = label.PlainText();
    for (std::size_t at = 0; at < plain.size();) {
        const char32_t code = Decode(plain, at);
        // Control codes such as newlines need no glyph, and each missing character is listed once.
        if (code >= 0x20 && !atlas.Covers(code) &&
            std::find(measure.missing.begin(), measure.missing.end(), code) == measure.missing.end())
            measure.missing.push_back(code);
    }
    return measure;
}

std::vector<std::string> FindOverflowingLabels(const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<TextLabel*> labels;
    for (const auto& root : roots)
        root->GetComponentsInChildren<TextLabel>(labels, true);
    std::vector<std::string> lines;
    for (const TextLabel* label : labels) {
        if (label->GetComponent<UIRect>()) continue;
        const auto measure = MeasureLabel(*label);
        // PanelOf sets panelObject whenever it returns a panel, so the message below can
        // dereference it.
        if (!measure || !measure->panel) continue;
        const float overhang = Overhang(*measure->panel, measure->ink.Corners());
        if (overhang <= kToleranceMetres) continue;
        char text[160];
        // A long panel path is cut to fit the buffer; the label's own path is added outside it and
        // stays whole.
        std::snprintf(text, sizeof text, "its text runs %.0f mm past %s and it has no UIRect to wrap in",
                      overhang * 1000, measure->panelObject->path().c_str());
        lines.push_back(label->gameObject().path() + ": " + text);
    }
    return lines;
}

} // namespace tavrel
