// The main views of the showroom compared with their committed goldens (tests/goldens/*.png).
// A mismatch writes the picture drawn and a diff (differing pixels red over the dimmed golden)
// beside the build's test output; `scripts/accept-goldens` takes the pictures drawn as the new
// goldens after a deliberate change.
#include "platform/render/Graphics.h"
#include "platform/render/PngFile.h"
#include "support/ViewFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavrel::test {
namespace {

namespace fs = std::filesystem;

// Measured: the same views drawn with LP_NUM_THREADS=1 and with the default threads, and drawn
// again after a rebuild, differ in no pixel; the faults the goldens are there for change between
// 0.4% and 12% of a view's pixels by more than 40 of 255.
constexpr Tolerance kTolerance{40, 0.002};

const char* const kHandMenu = "tests/scenarios/showroom.handmenu.json";
const char* const kTour = "tests/scenarios/showroom.tour.json";

const std::vector<View>& Views() {
    static const std::vector<View> views = {
        {"handmenu-onboarding", "scenes/showroom.json", kHandMenu, 0.4},
        {"handmenu-dashboard", "scenes/showroom.json", kHandMenu, 2.25},
        {"handmenu-solutions", "scenes/showroom.json", kHandMenu, 2.75},
        {"handmenu-solution-video", "scenes/showroom.json", kHandMenu, 3.25},
        {"handmenu-modifications", "scenes/showroom.json", kHandMenu, 3.75},
        {"handmenu-controls", "scenes/showroom.json", kHandMenu, 5.25},
        {"handmenu-configurations", "scenes/showroom.json", kHandMenu, 6.1},
        {"handmenu-select-bed", "scenes/showroom.json", kHandMenu, 7.15},
        {"handmenu-feature-panel", "scenes/showroom.json", kHandMenu, 8.15},
        {"handmenu-tilt-message", "scenes/showroom.json", kHandMenu, 9.65},
        {"tablet-welcome", "scenes/showroom.json", kTour, 0.55},
        {"tablet-controls", "scenes/showroom.json", kTour, 14.75},
        {"tablet-film", "scenes/showroom.json", kTour, 242.95},
    };
    return views;
}

fs::path Goldens() {
    return fs::path(TAVREL_SOURCE_DIR) / "tests" / "goldens";
}

class GoldenViews : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        if (!Graphics::CreateHeadless(why)) return;
        drawn_ = fs::path(TAVREL_BINARY_DIR) / "golden-views";
        fs::remove_all(drawn_);
        problems_ = RenderViews(Views(), drawn_);
        ready_ = true;
    }
    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no headless GL on this machine";
        ASSERT_EQ(problems_, "");
    }
    static inline bool ready_ = false;
    static inline fs::path drawn_;
    static inline std::string problems_;
};

TEST_F(GoldenViews, EveryMainViewLooksAsAccepted) {
    const fs::path failures = fs::path(TAVREL_BINARY_DIR) / "golden-failures";
    fs::remove_all(failures);
    for (const View& view : Views()) {
        const fs::path golden = Goldens() / (view.name + ".png"), drawn = drawn_ / (view.name + ".png");
        if (!fs::exists(golden)) {
            ADD_FAILURE() << view.name << ": no golden; look at " << drawn
                          << " and run scripts/accept-goldens";
            continue;
        }
        const auto actual = Texture::FromFile(drawn.string());
        const auto expected = Texture::FromFile(golden.string());
        std::vector<std::uint8_t> diff;
        const Comparison comparison = ComparePictures(*actual, *expected, kTolerance.channel, &diff);
        if (comparison.sameSize && comparison.differing <= kTolerance.share) continue;
        fs::create_directories(failures);
        fs::copy_file(drawn, failures / (view.name + ".actual.png"), fs::copy_options::overwrite_existing);
        std::string error;
        if (comparison.sameSize) {
            std::vector<std::uint8_t> rgb;
            for (std::size_t i = 0; i < diff.size(); i += 4)
                rgb.insert(rgb.end(), {diff[i], diff[i + 1], diff[i + 2]});
            WritePng(failures / (view.name + ".diff.png"), expected->width, expected->height, rgb, error);
        }
        ADD_FAILURE() << view.name << ": "
                      << (comparison.sameSize
                              ? std::to_string(comparison.differing * 100) + "% of pixels differ"
                              : std::string("the size changed"))
                      << " (allowed " << kTolerance.share * 100 << "%); see " << failures;
    }
}

} // namespace
} // namespace tavrel::test
