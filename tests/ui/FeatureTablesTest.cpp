// Feature tables on a recycling list, their row buttons, and the key-feature panel.
#include "PanelWorld.h"
#include "platform/canvas/RecyclingListView.h"
#include "platform/canvas/UIRect.h"
#include "ui/UICellButton.h"
#include "ui/UIFeatureTable.h"
#include "ui/UIFeatureTableCellView.h"
#include "ui/UIFeaturesPanel.h"
#include "ui/UIKeyFeaturesController.h"

namespace tavrel::test {
namespace {

// Checks row sizing, selection and clicks of a feature table, then the show, replace and hide
// cycle of the key-feature panel. The fixtures wire components by hand and run one frame, after
// which the rows exist and the panel is hidden; the tests then call SelectCell or ShowKeyFeature,
// or move a finger. Click listeners append to the shared `heard` list, while selection is read
// back from both the table data and the row views. The bad-index tests first put a valid state in
// place, so that an unwanted change would show.
struct RowCase {
    int rows;
    float height;
    float spacing;
    float expected;
};

class RowHeight : public ::testing::TestWithParam<RowCase> {};

// CellSize is worked out from the scroller rect, the list spacing and the number of data rows
// alone, so no frame has to run and the rows can be default-constructed.
TEST_P(RowHeight, RowsAndGapsFillTheAreaAndNeverGoNegative) {
    const RowCase& test = GetParam();
    TestWorld world;
    UIFeatureTable& table = world.Create("Table").AddComponent<UIFeatureTable>();
    table._scrollerRectTransform = &table.gameObject().AddComponent<UIRect>();
    table._scrollerRectTransform->size = {200, test.height};
    table._listScroller = &table.gameObject().AddComponent<RecyclingListView>();
    table._listScroller->spacing = test.spacing;
    table._data.resize(static_cast<std::size_t>(test.rows));
    EXPECT_FLOAT_EQ(table.CellSize(), test.expected);
}

// A row gets (height - spacing * (rows - 1)) / rows: four rows in 100 with gaps of 4 leave 88, so
// 22 each. Five rows with gaps of 20 need 80 of the 10 available, which would give -14 and is held
// at 0. Zero rows must give 0 instead of dividing by zero.
INSTANTIATE_TEST_SUITE_P(Tables, RowHeight,
                         ::testing::Values(RowCase{4, 100, 4, 22}, RowCase{1, 100, 4, 100},
                                           RowCase{3, 90, 0, 30}, RowCase{5, 10, 20, 0},
                                           RowCase{0, 100, 4, 0}));

// A table of rows on a list view, with a row template carrying a cell button.
class FeatureTable : public PanelWorld {
protected:
    // Wires the table, list and row template before the single frame at the end, because the tests
    // read the finished rows straight after construction.
    FeatureTable() {
        GameObject& area = world.Create("Area");
        area.transform().set_position({0, 1, 0.4f});
        table = &area.AddComponent<UIFeatureTable>();
        table->_scrollerRectTransform = &area.AddComponent<UIRect>();
        table->_scrollerRectTransform->size = {0.2f, 0.12f};
        list = &area.AddComponent<RecyclingListView>();
        list->spacing = 0.01f;
        table->_listScroller = list;

        GameObject& row = world.Create("RowTemplate");
        // The template itself stays inactive, yet the rows made from it must come out active,
        // which the first test checks.
        row.SetActive(false);
        UIFeatureTableCellView& view = row.AddComponent<UIFeatureTableCellView>();
        row.AddComponent<UIRect>();
        view._labelText = &world.Create("Label", &row).AddComponent<TextLabel>();
        view._selectImage = &ImageOn(row, "Selected");
        GameObject& touch = world.Create("Touch", &row);
        touch.AddComponent<BoxCollider>().isTrigger = true;
        touch.GetComponent<BoxCollider>()->size = {0.02f, 0.02f, 0.02f};
        GameObject& near = world.Create("Near", &row);
        near.AddComponent<BoxCollider>().isTrigger = true;
        // The near volume reaches 0.03 along z and the touch volume 0.01, so a finger can leave
        // the touch volume and still be near. Its height of 0.03 is less than the row pitch of
        // about 0.043, so neighbouring rows do not overlap.
        near.GetComponent<BoxCollider>()->size = {0.03f, 0.03f, 0.06f};
        UICellButton& button = row.AddComponent<UICellButton>();
        button._cellView = &view;
        button._touchCollider = &touch.AddComponent<UICollider>();
        button._aproximityCollider = &near.AddComponent<UICollider>();
        table->_cellPrefab = &view;

        for (const char* label : {"Height", "Backrest", "Tilt"}) {
            UIFeatureTableCellData& data = table->_data.emplace_back();
            data._labelText = label;
            // `label` is captured as a pointer by value; it points at a string literal, so it
            // stays valid after the loop ends.
            data.onClick.AddListener([this, label] { heard.push_back(std::string("click ") + label); });
        }
        world.Frames(1);
    }
    // Takes a position among the active views, which must be below their count. The cast holds
    // because the table's one template carries a UIFeatureTableCellView.
    UIFeatureTableCellView& Row(int index) {
        return static_cast<UIFeatureTableCellView&>(
            *list->activeCellViews()[static_cast<std::size_t>(index)]);
    }
    bool MarkShown(int index) { return Row(index)._selectImage->gameObject().activeSelf(); }

    UIFeatureTable* table = nullptr;
    RecyclingListView* list = nullptr;
};

TEST_F(FeatureTable, ShowsEveryRowWithItsLabelStackedFromTheTop) {
    ASSERT_EQ(list->activeCellViews().size(), 3u);
    EXPECT_EQ(list->createdCount(), 3);
    // Two gaps of 0.01 leave 0.10 for three rows, about 0.0333 each. Centres are measured from the
    // middle of the area, so they fall at about 0.0433, 0 and -0.0433.
    const float rowHeight = (0.12f - 2 * 0.01f) / 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Row(i).dataIndex, i);
        EXPECT_EQ(Row(i)._labelText->text, table->_data[static_cast<std::size_t>(i)]._labelText);
        EXPECT_TRUE(Row(i).gameObject().activeSelf());
        EXPECT_NEAR(Row(i).transform().localPosition().y,
                    0.06f - rowHeight / 2 - static_cast<float>(i) * (rowHeight + 0.01f), 1e-6f);
        EXPECT_NEAR(Row(i).GetComponent<UIRect>()->size.y, rowHeight, 1e-6f);
    }
}

TEST_F(FeatureTable, SelectCellIsARadioToggleAndTheMarksFollow) {
    table->SelectCell(1);
    EXPECT_TRUE(table->_data[1].isSelected);
    EXPECT_TRUE(MarkShown(1));
    EXPECT_FALSE(MarkShown(0));
    table->SelectCell(2);
    EXPECT_FALSE(table->_data[1].isSelected);
    EXPECT_TRUE(MarkShown(2));
    EXPECT_FALSE(MarkShown(1));
    // Selecting the row that is already selected clears it, leaving no row selected.
    table->SelectCell(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(table->_data[static_cast<std::size_t>(i)].isSelected);
        EXPECT_FALSE(MarkShown(i));
    }
    // The pointer is taken before the selection and read after it, so the refresh has to keep the
    // same row object.
    auto* button = Row(0).GetComponent<UICellButton>();
    table->SelectCell(0);
    EXPECT_TRUE(button->isSelected()) << "the row's button takes the selection on refresh";
}

TEST_F(FeatureTable, AnOutOfRangeRowIsAnErrorThatChangesNothing) {
    table->SelectCell(0);
    // The two indices just outside the valid 0 to 2. Row 0 is selected beforehand to reveal a call
    // that clears the selection before checking its index.
    for (int bad : {-1, 3}) {
        table->SelectCell(bad);
        EXPECT_TRUE(table->_data[0].isSelected);
        EXPECT_TRUE(world.Logged("SelectCell: row " + std::to_string(bad) + " is out of range"));
    }
}

TEST_F(FeatureTable, ATouchedRowClicksOncePerApproach) {
    const Vector3 rowAt = Row(1).transform().position();
    Touch(rowAt);
    // Re-entering the touch volume from here must not click again; it takes Away, which also
    // leaves the near volume, to arm the row for the second click.
    MoveFinger(rowAt + Vector3(0, 0, -0.02f)); // out of the touch volume, still near
    Touch(rowAt);
    EXPECT_EQ(heard, (std::vector<std::string>{"click Backrest"}));
    Away();
    Touch(rowAt);
    EXPECT_EQ(heard, (std::vector<std::string>{"click Backrest", "click Backrest"}));
}

// Selection lives in the table's data, so it works with no list to draw it, and a Refresh must not
// reset it.
TEST(FeatureTableAlone, WorksWithoutListOrTemplateAndKeepsItsSelection) {
    TestWorld world;
    UIFeatureTable& table = world.Create("Table").AddComponent<UIFeatureTable>();
    table._data.resize(2);
    world.Frames(1);
    table.SelectCell(1);
    table.Refresh();
    EXPECT_TRUE(table._data[1].isSelected);
    EXPECT_EQ(table._height(), 0);
}

// The key-feature controller over a features panel.
class KeyFeatures : public PanelWorld {
protected:
    // The four sprites differ in their red value, so a test can tell which feature's picture is on
    // the panel.
    KeyFeatures() {
        GameObject& object = world.Create("FeaturePanel");
        panel = &object.AddComponent<UIFeaturesPanel>();
        panel->_header = &world.Create("Header", &object).AddComponent<TextLabel>();
        panel->_text = &world.Create("Text", &object).AddComponent<TextLabel>();
        panel->_image = &ImageOn(object, "Picture");
        controller = &world.Create("KeyFeatures").AddComponent<UIKeyFeaturesController>();
        controller->_featurePanel = panel;
        for (int i = 0; i < 4; ++i)
            controller->_features.push_back({"Header " + std::to_string(i), "Text " + std::to_string(i),
                                             SpriteRef::FromColor({0.1f * static_cast<float>(i), 0, 0, 1})});
        controller->onFeaturesPanelShown.AddListener([this] { ++shown; });
        world.Frames(1);
    }
    bool Visible() const { return panel->gameObject().activeSelf(); }

    UIFeaturesPanel* panel = nullptr;
    UIKeyFeaturesController* controller = nullptr;
    int shown = 0;
};

TEST_F(KeyFeatures, TheSameFeatureTwiceShowsThenHides) {
    EXPECT_FALSE(Visible());
    controller->ShowKeyFeature(2);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(panel->_header->text, "Header 2");
    EXPECT_EQ(shown, 1);
    controller->ShowKeyFeature(2);
    EXPECT_FALSE(Visible());
    // Hiding by a repeated call logs the same message as the close button, although no button was
    // touched here.
    EXPECT_TRUE(world.Logged("HIDE by CLOSE BUTTON"));
}

TEST_F(KeyFeatures, AnotherFeatureReplacesTheContentAndKeepsThePanelWhereItIs) {
    controller->ShowKeyFeature(2);
    const Vector3 placed = panel->transform().position();
    // The user moves between the two calls, so a panel that was placed afresh would end up
    // somewhere else and fail the exact comparison below.
    camera->set_position({1, 1.6f, 0});
    controller->ShowKeyFeature(3);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(panel->_header->text, "Header 3");
    EXPECT_EQ(panel->_text->text, "Text 3");
    EXPECT_EQ(panel->_image->sprite, controller->_features[3].sprite);
    EXPECT_EQ(panel->transform().position(), placed);
    EXPECT_EQ(controller->_selectedIdx, 3);
}

TEST_F(KeyFeatures, AnOutOfRangeFeatureIsAnErrorThatChangesNothing) {
    controller->ShowKeyFeature(1);
    // Index 4 is one past the last of the four features; the panel, the selected index and the
    // shown count must all stay as feature 1 left them.
    controller->ShowKeyFeature(4);
    EXPECT_TRUE(world.Logged("ShowKeyFeature: feature 4 is out of range"));
    EXPECT_TRUE(Visible());
    EXPECT_EQ(panel->_header->text, "Header 1");
    EXPECT_EQ(controller->_selectedIdx, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(KeyFeatures, AShowWithAMissingPartKeepsThePreviousContent) {
    controller->ShowKeyFeature(0);
    // First the text is missing, then the sprite is empty. Either must reject the whole call, so
    // "New" never reaches the header.
    panel->Show("New", std::nullopt, controller->_features[1].sprite);
    panel->Show("New", "Text", SpriteRef{});
    EXPECT_EQ(panel->_header->text, "Header 0");
}

} // namespace
} // namespace tavrel::test
