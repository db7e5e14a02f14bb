// The hand menu: one frame of a menu with its seven dashboard buttons and three tables of ten rows
// (every row a touch button with two volumes), at rest and following a moving hand, and scrolling a
// list of a thousand rows, which must re-bind its pooled row views instead of making new ones. A
// counting operator new shows what allocates.
#include "platform/canvas/RecyclingListView.h"
#include "platform/canvas/TextLabel.h"
#include "platform/canvas/UIRect.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneLoader.h"
#include "ui/UIFeatureTable.h"
#include "ui/UIFeatureTableCellView.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tavrel;

// Derived from this source file's own path as the compiler saw it: dropping the file name and then
// "bench" leaves the folder that holds "scenes". If the build passes a relative path, it resolves
// against the working directory at run time.
const std::filesystem::path kScenes = std::filesystem::path(__FILE__).parent_path().parent_path() / "scenes";

// Builds the JSON array by hand, with a comma before every row but the first: Rows(2) gives [{
// "_labelText": "Row 0" },{ "_labelText": "Row 1" }], and Rows(0) gives [].
std::string Rows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::string(i ? "," : "") + R"({ "_labelText": "Row )" + std::to_string(i) + R"(" })";
    return "[" + rows + "]";
}

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string Table(const std::string& name, float x) {
    return R"({ "prefab": "prefabs/handmenu/FeatureTable.json", "name": ")" + name +
           R"(", "transform": { "position": [)" + std::to_string(x) +
           R"(, -0.1, 0] }, "overrides": { "": { "UIFeatureTable": { "_data": )" + Rows(10) + " } } } }";
}

// The scene links objects by path strings, so renaming one means changing each "@..." reference to
// it. "Solutions", "Modifications" and "SelectBed" each name both a button under Menu/Dashboard
// and a table directly under Menu; the full path tells them apart.
std::string MenuScene() {
    std::string buttons;
    const char* names[] = {"Modifications", "Controls",    "Solutions",  "SelectBed",
                           "RotateLeft",    "RotateRight", "Environment"};
    // The bound must match the length of names. The buttons are centred on the dashboard, 0.04
    // apart: x runs from -0.12 at i = 0 through 0 at i = 3 to 0.12 at i = 6.
    for (int i = 0; i < 7; ++i)
        buttons += std::string(i ? "," : "") +
                   R"({ "prefab": "prefabs/handmenu/MenuButton.json", "name": ")" + names[i] +
                   R"(", "transform": { "position": [)" + std::to_string(-0.12 + 0.04 * i) + ", 0, 0] } }";
    return R"({ "format": "tavrel-scene/1", "name": "Menu", "objects": [
      { "prefab": "prefabs/Rig.json", "name": "Rig" },
      { "name": "HandsController", "components": [ { "type": "HandsController" } ] },
      { "name": "GameController", "components": [ { "type": "GameController",
          "fields": { "_handsController": "@HandsController#HandsController" } } ] },
      { "name": "Menu", "components": [ { "type": "UIController", "fields": {
          "_followTransform": "@Rig/LeftHand/LeftPalm#Transform", "_shift": [0, 0.2, 0],
          "_dashboardLookAtTransform": "@Menu/Pivot#Transform" } } ],
        "children": [ { "name": "Pivot" },
          { "name": "Dashboard", "components": [ { "type": "UIDashboardController", "fields": {
              "_modificationsButton": "@Menu/Dashboard/Modifications#UIDashboardButton",
              "_controlsButton": "@Menu/Dashboard/Controls#UIDashboardButton" } } ],
            "children": [ )" +
           buttons + R"( ] },
          )" +
           Table("Solutions", -0.22) + "," + Table("Modifications", 0) + "," + Table("SelectBed", 0.22) +
           R"( ] } ] })";
}

// Members are destroyed in reverse order, so log is there before runtime is built and outlives its
// teardown.
struct Menu {
    ScopedLogCapture log;
    Runtime runtime{72};
    Menu() {
        SceneLoadResult result = LoadSceneText(MenuScene(), kScenes / "bench.json");
        if (!result.ok()) throw std::runtime_error(result.errors.front().ToString());
        runtime.SetScene(std::move(result.scene));
        // These frames run before a benchmark reads the allocation counter, so loading and
        // first-frame work stay out of the figure.
        for (int i = 0; i < 72; ++i)
            runtime.RunFrame();
    }
};

// The quotient keeps its fraction, so 5 allocations in 1,000 frames show as 0.005 instead of
// rounding to zero. Zero steps report 0 and avoid the division.
void Report(benchmark::State& state, long long allocations, long long steps, const char* per) {
    state.counters[std::string("allocs/") + per] =
        steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
}

void BM_HandMenuFrame(benchmark::State& state) {
    Menu menu;
    // This is the parent of the LeftPalm that the menu's _followTransform names, so moving it
    // carries the followed palm along.
    Transform& palm = menu.runtime.scene().Find("Rig/LeftHand")->transform();
    long long frames = 0;
    const long long before = bench::AllocationCount();
    // With argument 1, the comparison yields 1 or 0, so x is -0.15 for frames 0 to 71 and -0.25
    // for frames 72 to 143, then repeats.
    for (auto _ : state) {
        // The hand drifts back and forth, so the menu keeps following and turning.
        if (state.range(0))
            palm.set_position({-0.25f + 0.1f * static_cast<float>(frames % 144 < 72), 0.9f, 0.1f});
        menu.runtime.RunFrame();
        ++frames;
    }
    // The counter is read while the arguments are evaluated, before Report builds its strings, so
    // those allocations are not counted.
    Report(state, bench::AllocationCount() - before, frames, "frame");
    state.SetLabel(state.range(0) ? "following a moving hand" : "at rest");
}
BENCHMARK(BM_HandMenuFrame)->Arg(0)->Arg(1);

// A 1,000-row list whose viewport shows six rows, scrolled one row height at a time end to end.
void BM_ScrollThousandRows(benchmark::State& state) {
    ScopedLogCapture log;
    Runtime runtime{72};
    runtime.SetScene(std::make_unique<Scene>("List"));
    GameObject& area = runtime.scene().CreateGameObject("List");
    area.AddComponent<UIRect>().size = {0.2f, 0.12f};
    auto& list = area.AddComponent<RecyclingListView>();
    list.spacing = 0.004f;
    GameObject& row = runtime.scene().CreateGameObject("Row", &area);
    row.SetActive(false);
    auto& view = row.AddComponent<UIFeatureTableCellView>();
    row.AddComponent<UIRect>();
    view._labelText = &runtime.scene().CreateGameObject("Label", &row).AddComponent<TextLabel>();

    // The list pulls everything through these three calls. GetCellView asks the list for a view
    // made from the template, then binds the row's data to it. The cast is unchecked and holds
    // because cellTemplate is itself a UIFeatureTableCellView.
    struct Thousand : ListViewDataSource {
        std::vector<UIFeatureTableCellData> rows;
        UIFeatureTableCellView* cellTemplate = nullptr;
        int GetNumberOfCells(RecyclingListView&) override { return static_cast<int>(rows.size()); }
        // The height excludes spacing: 0.016 plus the list's 0.004 makes 0.02 per row, so the 0.12
        // viewport holds six.
        float GetCellViewSize(RecyclingListView&, int) override { return 0.016f; }
        ListCellView& GetCellView(RecyclingListView& list, int dataIndex) override {
            auto& made = static_cast<UIFeatureTableCellView&>(list.GetCellView(*cellTemplate));
            made.SetWithData(rows[static_cast<std::size_t>(dataIndex)]);
            return made;
        }
    } source;
    source.rows.resize(1000);
    for (std::size_t i = 0; i < source.rows.size(); ++i)
        source.rows[i]._labelText = "Feature row number " + std::to_string(i);
    // Must be set before ReloadData, since GetCellView dereferences it.
    source.cellTemplate = &view;
    list.set_dataSource(&source);
    list.ReloadData(0);
    // One pass end to end and back makes the pool as big as it gets and the labels as long.
    for (float at = 0; at <= list.scrollSize(); at += 0.02f)
        list.SetScrollPosition(at);
    list.SetScrollPosition(0);

    // Taken after the warm-up pass, so the later difference counts only views created in the
    // measured loop; 0 means every row was served from the pool.
    const int made = list.createdCount();
    float position = 0;
    long long steps = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        // Adds the same 0.02f from 0 as the warm-up, so it stops at the same positions. Past the
        // end it jumps back to the top, which lets the loop run for any number of iterations.
        position += 0.02f;
        if (position > list.scrollSize()) position = 0;
        list.SetScrollPosition(position);
        ++steps;
    }
    Report(state, bench::AllocationCount() - before, steps, "scroll");
    state.counters["views made while scrolling"] = list.createdCount() - made;
    state.counters["views"] = made;
}
BENCHMARK(BM_ScrollThousandRows);

} // namespace
