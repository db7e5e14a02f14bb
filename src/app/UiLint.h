#pragma once
// What a user would find wrong with the labels in front of them: for every label the camera can
// see, text outside its rectangle or its panel, labels overlapping on screen, text turned away
// from the camera, characters the font lacks, and capitals smaller than kMinCapDegrees of visual
// angle (about 7 pixels of a headset's 20 per degree).
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

#include <string>
#include <vector>

namespace tavrel {

inline constexpr float kMinCapDegrees = 0.35f;
// The picture legibility is judged in when none is given: about a headset's pixels.
inline constexpr int kLintWidth = 2560, kLintHeight = 1440;
// What a lint_ui step expected, in its failures.
inline constexpr const char* kLintExpectation = "a label a user can read";

struct UiProblem {
    std::string path;    // the label's object, "/Root/Child"
    std::string problem; // in words
    std::string ToString() const { return path + ": " + problem; }
};

// The labels `camera` sees in a picture of `width` x `height`, checked; in scene order.
std::vector<UiProblem> LintUi(const Scene& scene, const Camera& camera, int width, int height);

} // namespace tavrel
