// `tavrel-vr refs`: every binding, reference and step that names a type, operation or object, with
// its file and JSON pointer; nothing else.
#include "app/Refs.h"

#include "support/Shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Searches a small scene and scenario for names with RefsCommand, in-process, and compares the
// lines it prints; a last test asks the built executable about the source tree. The expected lines
// quote JSON pointers and values from the two texts below, so reordering or editing their objects
// or steps means changing the table of cases as well. A search returns 0 when it finds something
// and 1 when it does not.
constexpr const char* kScene = R"({
  // a comment, as scene files have
  "format": "tavrel-scene/1",
  "objects": [
    { "name": "Tablet", "components": [ { "type": "TabletController", "fields": { "_home": "@Menu/Home" } } ] },
    { "prefab": "prefabs/ui/PokeButton.json", "name": "Next",
      "overrides": { "": { "PokeButton": { "onPress": [
        { "target": "@Tablet#TabletController", "method": "SelectCell", "args": [2] } ] } } } }
  ]
})";

// The Escape step is there to be ignored: it names a key, not an object, type or operation.
constexpr const char* kScenario = R"({
  "format": "tavrel-scenario/1",
  "steps": [
    { "at": 1, "call": "@Tablet#TabletController", "method": "SelectCell", "args": [1] },
    { "at": 2, "poke": "@Next" },
    { "at": 3, "key": "Escape" }
  ]
})";

// The folder name holds only the process id, so tests in one process use the same folder in turn,
// each writing both files afresh.
class RefsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tavrel-refs-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "scene.json") << kScene;
        std::ofstream(dir_ / "steps.json") << kScenario;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Clears the collected output first, so out_ holds the lines of the latest search only.
    int Refs(const std::string& name) {
        out_.str("");
        std::ostringstream err;
        return RefsCommand(name, {dir_ / "scene.json", dir_ / "steps.json"}, out_, err);
    }

    fs::path dir_;
    std::ostringstream out_;
};

TEST_F(RefsCommandTest, NamesEveryPlaceThatNamesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> lines; // relative to the files' folder
    };
    // Pointers follow the JSON literally. The override in kScene sits under the empty key "",
    // which adds an empty part to the pointer and gives the double slash in
    // /objects/1/overrides//PokeButton/onPress/0.
    const std::vector<Case> cases = {
        // An operation: its binding and its scenario step.
        {"SelectCell",
         {"scene.json: /objects/1/overrides//PokeButton/onPress/0: Next PokeButton.onPress calls "
          "TabletController.SelectCell(2) on @Tablet#TabletController",
          "steps.json: /steps/0: step at 1 s: "
          "{\"args\":[1],\"call\":\"@Tablet#TabletController\",\"method\":\"SelectCell\"}"}},
        // An object: what it holds, what refers to it and the steps on it.
        {"Next",
         {"scene.json: /objects/1/overrides//PokeButton/onPress/0: Next PokeButton.onPress calls",
          "steps.json: /steps/1: step at 2 s: {\"poke\":\"@Next\"}"}},
        // An object along a reference's path.
        {"Menu",
         {"scene.json: /objects/0/components/0/fields/_home: Tablet TabletController._home refers to "
          "@Menu/Home"}},
        // A type named by a reference.
        {"TabletController",
         {"scene.json: /objects/1/overrides//PokeButton/onPress/0:", "steps.json: /steps/0:"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Refs(c.name), 0) << c.name;
        // Joins the whole expected line to the folder as if it were a path, giving
        // "<folder>/scene.json: /objects/..." as printed. A line starting with a slash would
        // replace the folder instead.
        for (const std::string& line : c.lines)
            EXPECT_THAT(out_.str(), HasSubstr((dir_ / line).string())) << c.name;
    }
}

TEST_F(RefsCommandTest, ANameNothingUsesFindsNothing) {
    EXPECT_EQ(Refs("Escape"), 1) << "a key name is no reference";
    // "Tab" begins both Tablet and TabletController, so matching by prefix or substring would find
    // it.
    EXPECT_EQ(Refs("Tab"), 1) << "a part of a name is not the name";
    EXPECT_EQ(out_.str(), "");
}

// No files are passed, so the tool must find the scenes itself. The second search shows that exit
// code 1 also reaches the shell.
TEST(RefsTool, AnswersForTheShowroomFromTheSourceTree) {
    const auto found = test::Shell((fs::path(TAVREL_BINARY_DIR) / "tavrel-vr").string() + " refs SelectCell");
    EXPECT_EQ(found.exitCode, 0) << found.output;
    EXPECT_THAT(found.output, HasSubstr("scenes/prefabs/handmenu/HandMenu.json: /"));
    EXPECT_THAT(found.output, HasSubstr(".SelectCell("));
    const auto none = test::Shell((fs::path(TAVREL_BINARY_DIR) / "tavrel-vr").string() + " refs NoSuchName");
    EXPECT_EQ(none.exitCode, 1) << none.output;
}

} // namespace
} // namespace tavrel
