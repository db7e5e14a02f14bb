/*
 * Judges labels in two passes. The first keeps those that are enabled, not fully transparent,
 * measurable, at least partly inside the picture and not covered by an opaque panel at their
 * centre, storing each with its measurement and pixel box. The second checks each kept label
 * against its rect, its panel, the kept labels after it and the position of the eye, and adds one
 * problem per finding. Overhang and overlap on a shared surface are measured in the label's own
 * plane, while the other overlaps use the pixel boxes, so only those depend on the picture's size.
 */
#include "app/UiLint.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/UIRect.h"
#include "platform/canvas/UiInspection.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavrel {

namespace {

// Overhang up to half a millimetre is tolerated. Millimetres prints whole numbers, so 0.6 mm is
// reported as "1 mm" while 0.4 mm is not reported at all.
constexpr float kOverhangMetres = 0.0005f;
// Screen boxes are shrunk by this share of their height before overlap is judged, so letters that
// merely touch (a descender over the next line's cap) are not reported.
constexpr float kOverlapSlack = 0.15f;

// Starts inside out, so the first point folded in with min and max sets both corners. Holds pixels
// when built by LintUi and plane coordinates when built by Overlap; both boxes compared must use
// the same units.
struct ScreenBox {
    Vector2 min{1e30f}, max{-1e30f};
    bool Overlaps(const ScreenBox& other) const {
        // Slack comes from the height on both axes, so a long line loses no more at its ends than
        // a short one. With heights of 20, boxes spanning y 0 to 20 and 15 to 35 shrink to 3 to 17
        // and 18 to 32, which no longer overlap.
        const float slackA = kOverlapSlack * (max.y - min.y),
                    slackB = kOverlapSlack * (other.max.y - other.min.y);
        return min.x + slackA < other.max.x - slackB && other.min.x + slackB < max.x - slackA &&
               min.y + slackA < other.max.y - slackB && other.min.y + slackB < max.y - slackA;
    }
};

struct Seen {
    const TextLabel* label;
    LabelMeasure measure;
    ScreenBox box;
};

// Two labels on one surface are compared where they lie, so a panel seen at a slant does not make
// its neighbouring lines overlap; others are compared as the camera sees them.
bool Overlap(const Seen& a, const Seen& b) {
    const Vector3 normalA = a.measure.readableSide, normalB = b.measure.readableSide;
    const auto cornersB = b.measure.ink.Corners();
    const Vector3 originA = Vector3(a.measure.ink.world[3]);
    // One surface means normals within about 2.6 degrees of each other and a corner of b within 5
    // mm of a's plane. Labels back to back have a dot product near -1 and go to the screen
    // comparison.
    const bool coplanar =
        glm::dot(normalA, normalB) > 0.999f && std::abs(glm::dot(cornersB[0] - originA, normalA)) < 0.005f;
    if (!coplanar) return a.box.Overlaps(b.box);
    const glm::mat4 toA = glm::inverse(a.measure.ink.world);
    ScreenBox inA, own;
    own.min = a.measure.ink.min;
    own.max = a.measure.ink.max;
    // Brings b's corners into the plane where a's ink bounds are given. A label rotated against a
    // is represented by the upright box around its corners, which can be larger than its ink.
    for (const Vector3& corner : cornersB) {
        const Vector2 local = Vector2(toA * Vector4(corner, 1));
        inA.min = glm::min(inA.min, local);
        inA.max = glm::max(inA.max, local);
    }
    return own.Overlaps(inA);
}

// Opaque panel backgrounds, which hide what lies behind them.
std::vector<PlaneRect> Screens(const Scene& scene) {
    std::vector<Image*> images;
    for (const auto& root : scene.roots())
        root->GetComponentsInChildren<Image>(images);
    std::vector<PlaneRect> screens;
    for (const Image* image : images) {
        const UIRect* rect = image->GetComponent<UIRect>();
        // The image's own alpha and that of its canvas groups multiply: 0.95 under a group at 0.9
        // gives 0.855, so that panel hides nothing.
        if (!rect || !image->enabled() ||
            image->color.w * CanvasGroup::EffectiveAlpha(image->gameObject()) < 0.9f)
            continue;
        const float scale = LabelScales(image->gameObject()).rect;
        screens.push_back(
            {image->transform().localToWorldMatrix(), rect->min() * scale, rect->max() * scale});
    }
    return screens;
}

// Whether a screen stands between the eye and `point`, nearer than the point by a margin.
bool Hidden(const std::vector<PlaneRect>& screens, const Vector3& eye, const Vector3& point) {
    // Keeps a label from being hidden by the panel it lies on. For a point 2 m away, a panel
    // crossed at 1.995 m is ignored and one crossed at 1.5 m counts.
    constexpr float kMargin = 0.01f;
    const Vector3 ray = point - eye;
    const float length = glm::length(ray);
    for (const PlaneRect& screen : screens) {
        const glm::mat4 toLocal = glm::inverse(screen.world);
        const Vector3 from = Vector3(toLocal * Vector4(eye, 1)), to = Vector3(toLocal * Vector4(point, 1));
        if ((from.z > 0) == (to.z > 0) || from.z == to.z) continue; // not crossing the screen's plane
        // Fraction of the way from eye to point at which local z reaches 0: from -3 to 1 it is
        // 0.75. The transform keeps fractions along a line, so t times the world length is a world
        // distance even when the panel is scaled.
        const float t = from.z / (from.z - to.z);
        if (t * length > length - kMargin) continue;
        const Vector3 hit = from + t * (to - from);
        if (hit.x >= screen.min.x && hit.x <= screen.max.x && hit.y >= screen.min.y && hit.y <= screen.max.y)
            return true;
    }
    return false;
}

std::string Millimetres(float metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f mm", metres * 1000);
    return text;
}

} // namespace

std::vector<UiProblem> LintUi(const Scene& scene, const Camera& camera, int width, int height) {
    const Transform& eye = camera.transform();
    const glm::mat4 toCamera = glm::inverse(eye.localToWorldMatrix());
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    // Pixels from a world point; false behind the camera.
    auto project = [&](const Vector3& world, Vector2& pixel) {
        const Vector3 local = Vector3(toCamera * Vector4(world, 1));
        // Also keeps the division below away from a zero or negative depth.
        if (local.z <= camera.near) return false;
        const Vector2 ndc(local.x / (local.z * tanHalf * aspect), local.y / (local.z * tanHalf));
        // Pixel y grows downwards, hence the flip: with a height of 1440, ndc.y 0.5 lands on row
        // 360.
        pixel = Vector2((ndc.x + 1) * 0.5f * width, (1 - ndc.y) * 0.5f * height);
        return true;
    };

    std::vector<TextLabel*> labels;
    for (const auto& root : scene.roots())
        root->GetComponentsInChildren<TextLabel>(labels);
    const std::vector<PlaneRect> screens = Screens(scene);
    std::vector<Seen> seen;
    for (const TextLabel* label : labels) {
        if (!label->enabled() || CanvasGroup::EffectiveAlpha(label->gameObject()) <= 0) continue;
        auto measure = MeasureLabel(*label);
        if (!measure) continue;
        ScreenBox box;
        bool inFront = true;
        for (const Vector3& corner : measure->ink.Corners()) {
            Vector2 pixel;
            // One corner at or before the near plane drops the whole label, because its pixel box
            // could not be bounded.
            if (!project(corner, pixel)) {
                inFront = false;
                break;
            }
            box.min = glm::min(box.min, pixel);
            box.max = glm::max(box.max, pixel);
        }
        const bool onScreen =
            inFront && box.max.x > 0 && box.min.x < width && box.max.y > 0 && box.min.y < height;
        const auto corners = measure->ink.Corners();
        const Vector3 centre = 0.25f * (corners[0] + corners[1] + corners[2] + corners[3]);
        // Only the centre is tested, so a label half covered by a panel stays in as long as its
        // middle is clear.
        if (onScreen && !Hidden(screens, eye.position(), centre))
            seen.push_back({label, std::move(*measure), box});
    }

    std::vector<UiProblem> problems;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& item = seen[i];
        const std::string path = "/" + item.label->gameObject().path();
        auto report = [&](std::string problem) { problems.push_back({path, std::move(problem)}); };
        const auto ink = item.measure.ink.Corners();
        if (item.measure.rect) {
            const float overhang = Overhang(*item.measure.rect, ink);
            if (overhang > kOverhangMetres)
                report("text runs " + Millimetres(overhang) + " outside its rect");
        }
        if (item.measure.panel) {
            const float overhang = Overhang(*item.measure.panel, ink);
            if (overhang > kOverhangMetres)
                report("text runs " + Millimetres(overhang) + " outside its panel /" +
                       item.measure.panelObject->path());
        }
        // Starting after i visits each pair once, so an overlap is reported under the earlier
        // label and names the later one.
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            if (Overlap(item, seen[j])) report("overlaps /" + seen[j].label->gameObject().path());
        const Vector3 centre = 0.25f * (ink[0] + ink[1] + ink[2] + ink[3]);
        const Vector3 toEye = eye.position() - centre;
        const float distance = glm::length(toEye);
        // A label seen exactly edge-on gives 0 and is reported too.
        if (glm::dot(item.measure.readableSide, toEye) <= 0)
            report("its readable side is turned away from the camera");
        for (char32_t code : item.measure.missing) {
            char text[64];
            std::snprintf(text, sizeof text, "U+%04X is missing from the font", static_cast<unsigned>(code));
            report(text);
        }
        if (distance > 0) {
            // The capitals' height as seen: the part of it across the line of sight.
            const Vector3 sight = toEye / distance;
            const Vector3 cap = item.measure.up * item.measure.capHeight;
            // Removing the part of the capital's height that points along the line of sight leaves
            // what the eye sees. Upright capitals of 0.02 m span about 0.57 degrees at 2 m and
            // pass, but about 0.29 degrees at 4 m and are reported.
            const float across = glm::length(cap - glm::dot(cap, sight) * sight);
            const float degrees = glm::degrees(std::atan2(across, distance));
            if (degrees < kMinCapDegrees) {
                char text[96];
                std::snprintf(text, sizeof text, "capitals are %.2f° high from the camera (under %.2f°)",
                              degrees, kMinCapDegrees);
                report(text);
            }
        }
    }
    return problems;
}

} // namespace tavrel
