// The recycling list: views are made for the rows in sight and re-bound, not made, as rows scroll.
#include "platform/canvas/RecyclingListView.h"
#include "platform/canvas/ListCellView.h"
#include "platform/canvas/TextLabel.h"
#include "platform/canvas/UIRect.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrel::test {
namespace {

// Rows "row 0" ... of a fixed height, bound into a template view with a label child.
class Rows : public ListViewDataSource {
public:
    int count = 1000;
    float height = 10;
    ListCellView* cellTemplate = nullptr;
    int binds = 0;
    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int) override { return height; }
    // Asks the list for a view, pooled or new, and writes the row's text into it. The text must be
    // set on every bind, since a recycled view still holds that of its previous row.
    ListCellView& GetCellView(RecyclingListView& list, int dataIndex) override {
        ListCellView& view = list.GetCellView(*cellTemplate);
        view.transform().GetChild(0).gameObject().GetComponent<TextLabel>()->text =
            "row " + std::to_string(dataIndex);
        ++binds;
        return view;
    }
};

class RecyclingList : public ::testing::Test {
protected:
    // The tests depend on these numbers: rows start every 10 + 2 = 12 units, so with 45 in view
    // rows 0 to 3 start at 0, 12, 24 and 36, and row 4, at 48, is just out of sight. The template
    // is inactive and stands outside the list, and its label must be child 0, where the binding
    // looks for it.
    RecyclingList() {
        GameObject& object = world.Create("List");
        object.AddComponent<UIRect>().size = {100, 45}; // four and a half rows of 10 with 2 apart
        list = &object.AddComponent<RecyclingListView>();
        list->spacing = 2;
        GameObject& row = world.Create("Row");
        row.SetActive(false);
        rows.cellTemplate = &row.AddComponent<ListCellView>();
        row.AddComponent<UIRect>();
        world.Create("Label", &row).AddComponent<TextLabel>();
        list->set_dataSource(&rows);
    }
    std::string Shown() const {
        std::string shown;
        for (auto& view : list->activeCellViews())
            shown += std::to_string(view->dataIndex) + " ";
        return shown;
    }
    static std::string Label(ListCellView& view) {
        return view.transform().GetChild(0).gameObject().GetComponent<TextLabel>()->text;
    }

    TestWorld world;
    Rows rows;
    RecyclingListView* list = nullptr;
};

TEST_F(RecyclingList, ShowsOnlyTheRowsInSightTopDown) {
    list->ReloadData();
    EXPECT_EQ(Shown(), "0 1 2 3 ");
    EXPECT_EQ(list->createdCount(), 4);
    // 1000 rows of 12 without the last gap make 11998; less the 45 in view, 11953 is left to
    // scroll.
    EXPECT_FLOAT_EQ(list->scrollSize(), 1000 * 12 - 2 - 45);
    ListCellView& second = *list->activeCellViews()[1];
    EXPECT_EQ(Label(second), "row 1");
    // y counts up from the middle of the list: the top edge is at 22.5, row 1 starts 12 below it
    // and its centre is 5 lower, which gives 5.5.
    EXPECT_FLOAT_EQ(second.transform().localPosition().y, 22.5f - 12 - 5);
    EXPECT_FLOAT_EQ(second.GetComponent<UIRect>()->size.y, 10);
    EXPECT_FALSE(rows.cellTemplate->gameObject().activeSelf()) << "the template itself is never shown";
    // Views are made in row order and numbered so, which is how scenarios name the rows.
    EXPECT_EQ(second.gameObject().name(), "Row1");
    EXPECT_EQ(Label(*list->activeCellViews()[3]), "row 3");
}

TEST_F(RecyclingList, ScrollingRebindsPooledViewsWithoutMakingNewOnes) {
    list->ReloadData();
    // The view covers 7 to 52, row 0 ends at 10 and row 4 starts at 48. Five rows are the most
    // that 45 units can show, so the scrolling below must get by with the views made so far.
    list->SetScrollPosition(7); // row 0 still peeks out, row 4 comes in
    EXPECT_EQ(Shown(), "0 1 2 3 4 ");
    const int made = list->createdCount();
    // Steps of 3.7 are shorter than a row, so no row is skipped on the way down.
    for (float position = 0; position < list->scrollSize(); position += 3.7f)
        list->SetScrollPosition(position);
    // Far beyond the end, so the position has to be clamped to scrollSize.
    list->SetScrollPosition(1e9f);
    EXPECT_EQ(list->createdCount(), made);
    for (float position = list->scrollSize(); position > 0; position -= 3.7f)
        list->SetScrollPosition(position); // back up: rows come in above the shown ones
    list->SetScrollPosition(0);
    EXPECT_EQ(Shown(), "0 1 2 3 ");
    for (auto& view : list->activeCellViews())
        EXPECT_EQ(Label(*view), "row " + std::to_string(view->dataIndex));
    // From top to end in one jump: none of the shown rows stays in sight, so all the views are
    // bound again. The view now starts at 11953; row 995 ends at 11950 and row 996 at 11962.
    list->SetScrollPosition(1e9f);
    EXPECT_EQ(Shown(), "996 997 998 999 ");
    for (auto& view : list->activeCellViews())
        EXPECT_EQ(Label(*view), "row " + std::to_string(view->dataIndex));
    EXPECT_GT(rows.binds, 1000);
}

TEST_F(RecyclingList, ReloadingWithFewerRowsPoolsTheRestAndRefreshReachesTheShownOnes) {
    list->ReloadData();
    rows.count = 2;
    list->ReloadData();
    EXPECT_EQ(Shown(), "0 1 ");
    // Two rows take 22 units, less than the 45 in view, so the size is held at 0 and does not go
    // negative.
    EXPECT_FLOAT_EQ(list->scrollSize(), 0);
    // Four views were made and two are in use; the other two stay as inactive children of the
    // list. The template is not a child of the list, so it is not counted.
    int inactive = 0;
    for (auto& child : world.scene().Find("List")->children())
        inactive += child->activeSelf() ? 0 : 1;
    EXPECT_EQ(inactive, 2);
    rows.count = 0;
    list->ReloadData();
    EXPECT_EQ(Shown(), "");
    // With no rows shown, the refresh has no views to visit and must simply return.
    list->RefreshActiveCellViews();
}

} // namespace
} // namespace tavrel::test
