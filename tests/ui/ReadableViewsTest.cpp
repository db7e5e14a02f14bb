// Every main panel read as a user reads it: the view at 2560 x 1440 (about a headset's pixels per
// degree), the panel looked at in its middle, read by tesseract. A label reads when its whole text
// is found, case and runs of white space folded; mirrored, overlapping or clipped text does not.
// Labels of glyphs alone (✕, ◀ ▶, icons) are the goldens' to check. With CI=true a machine without
// tesseract fails instead of skipping.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

#include "platform/render/Graphics.h"
#include "platform/render/PngFile.h"
#include "support/ViewFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

struct Reading {
    View view;
    std::string languages;
    std::vector<std::string> labels;
};

const char* const kHandMenu = "tests/scenarios/showroom.handmenu.json";

View Large(std::string name, const char* scenario, double at) {
    return {std::move(name), "scenes/showroom.json", scenario, at, 2560, 1440};
}

const std::vector<Reading>& Readings() {
    static const std::vector<Reading> readings = {
        {Large("ocr-handmenu-dashboard", kHandMenu, 2.25), "eng", {"Modify", "Controls", "Solutions"}},
        {Large("ocr-handmenu-controls", kHandMenu, 5.25),
         "eng",
         {"Height", "Backrest", "Thigh", "Trendelenburg", "Flat", "Configurations"}},
        {Large("ocr-handmenu-feature-panel", kHandMenu, 8.15), "eng", {"Close"}},
        {Large("ocr-handmenu-tilt-message", kHandMenu, 9.65),
         "eng",
         {"Tilt 15° is not available on this bed", "TRANSFER POSITION", "OK"}},
    };
    return readings;
}

bool HaveTesseract() {
    return Shell("command -v tesseract >/dev/null").exitCode == 0;
}

// The middle third of the picture, where the panel looked at stands, scaled three times: the
// recogniser wants letters taller than a headset shows them, and scaling adds no detail.
std::string ReadMiddle(const fs::path& picture, const std::string& languages) {
    const auto texture = Texture::FromFile(picture.string());
    const int w = texture->width / 3, h = texture->height / 3, x0 = texture->width / 3,
              y0 = texture->height / 3;
    std::vector<std::uint8_t> crop(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                crop[(static_cast<std::size_t>(y) * w + x) * 3 + c] =
                    texture->pixels[((static_cast<std::size_t>(y0 + y) * texture->width) + x0 + x) * 4 + c];
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(w) * 3 * h * 3 * 3);
    stbir_resize_uint8(crop.data(), w, h, 0, scaled.data(), w * 3, h * 3, 0, 3);
    const fs::path middle = picture.parent_path() / (picture.stem().string() + ".middle.png");
    std::string error;
    if (!WritePng(middle, w * 3, h * 3, scaled, error)) return {};
    // Page layout finds lines of text, sparse layout the lone words of buttons: a label reads when
    // either finds it.
    std::string text;
    for (const char* layout : {"3", "11"}) {
        const ShellOutcome read = Shell("tesseract " + middle.string() + " stdout -l " + languages +
                                        " --psm " + layout + " 2>/dev/null | cat");
        if (read.exitCode == 0) text += Fold(read.output) + " | ";
    }
    return text;
}

TEST(ReadableViews, EveryLabelOfEveryMainPanelReadsAsWritten) {
    if (!HaveTesseract()) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true") FAIL() << "tesseract is missing (scripts/setup.sh installs it)";
        GTEST_SKIP() << "no tesseract on this machine";
    }
    std::string why;
    if (!Graphics::CreateHeadless(why)) GTEST_SKIP() << "no headless GL: " << why;
    const fs::path folder = fs::path(TAVREL_BINARY_DIR) / "readable-views";
    fs::remove_all(folder);
    std::vector<View> views;
    for (const Reading& reading : Readings())
        views.push_back(reading.view);
    ASSERT_EQ(RenderViews(views, folder), "");
    for (const Reading& reading : Readings()) {
        const std::string text = ReadMiddle(folder / (reading.view.name + ".png"), reading.languages);
        for (const std::string& label : reading.labels)
            EXPECT_NE(text.find(Fold(label)), std::string::npos)
                << reading.view.name << ": \"" << label << "\" not read; tesseract read: " << text;
    }
}

} // namespace
} // namespace tavrel::test
