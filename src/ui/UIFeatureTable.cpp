/*
 * Feeds the list view from _data and keeps the selection in those same records. Start makes the
 * table the data source, after which the list asks it for the row count, the row height and filled
 * views. SelectCell changes only the isSelected flags and then has the active views redraw. Bound
 * views point into _data, so growing or shrinking that vector can leave them dangling until they
 * are bound again.
 */
#include "ui/UIFeatureTable.h"

#include "platform/canvas/UIRect.h"
#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "ui/UIFeatureTableCellView.h"

#include <algorithm>

namespace tavrel {

void UIFeatureTable::Start() {
    RecyclingListView* list = _listScroller.get();
    if (!list) return;
    // The source must be in place before ReloadData, which draws its rows from it.
    list->set_dataSource(this);
    list->ReloadData(0);
}

void UIFeatureTable::OnDestroy() {
    RecyclingListView* list = _listScroller.get();
    // Detaching only while this table is still the source leaves alone another source that was set
    // later.
    if (list && list->dataSource() == this) list->set_dataSource(nullptr);
}

float UIFeatureTable::_height() const {
    const UIRect* rect = _scrollerRectTransform.get();
    return rect ? rect->size.y : 0.0f;
}

// With height 100, spacing 10 and three rows, two gaps take 20 and each row gets 80 / 3, about
// 26.7. No rows returns 0 before the division, and gaps larger than the area clamp to 0.
float UIFeatureTable::CellSize() const {
    const int count = static_cast<int>(_data.size());
    if (count == 0) return 0;
    const RecyclingListView* list = _listScroller.get();
    const float spacing = list ? list->spacing : 0.0f;
    const float size =
        (_height() - spacing * static_cast<float>(std::max(0, count - 1))) / static_cast<float>(count);
    return std::max(0.0f, size);
}

int UIFeatureTable::GetNumberOfCells(RecyclingListView& /*list*/) {
    // Reporting no rows without a template keeps the list from requesting a view, which would
    // dereference the empty _cellPrefab.
    return _cellPrefab ? static_cast<int>(_data.size()) : 0;
}

float UIFeatureTable::GetCellViewSize(RecyclingListView& /*list*/, int /*dataIndex*/) {
    return CellSize();
}

ListCellView& UIFeatureTable::GetCellView(RecyclingListView& list, int dataIndex) {
    auto& view = static_cast<UIFeatureTableCellView&>(list.GetCellView(*_cellPrefab));
    view.SetWithData(_data.at(static_cast<std::size_t>(dataIndex)));
    return view;
}

void UIFeatureTable::Refresh() {
    if (RecyclingListView* list = _listScroller.get()) list->RefreshActiveCellViews();
}

void UIFeatureTable::SelectCell(int dataIdx) {
    if (dataIdx < 0 || dataIdx >= static_cast<int>(_data.size())) {
        Debug::LogError("SelectCell: row " + std::to_string(dataIdx) + " is out of range; " +
                        gameObject().path() + " has " + std::to_string(_data.size()) + " rows");
        return;
    }
    UIFeatureTableCellData& row = _data[static_cast<std::size_t>(dataIdx)];
    // Read before the loop clears every flag: selecting the selected row again leaves none
    // selected, while selecting another row moves the mark.
    const bool wasSelected = row.isSelected;
    for (UIFeatureTableCellData& each : _data)
        each.isSelected = false;
    row.isSelected = !wasSelected;
    Refresh();
}

TAVREL_REGISTER(UIFeatureTable) {
    registry.Component<UIFeatureTable>("UIFeatureTable")
        .Summary("Rows sharing the table's height, on a recycling list; radio selection")
        .TAVREL_FIELD(_listScroller)
        .TAVREL_FIELD(_cellPrefab)
        .TAVREL_FIELD(_scrollerRectTransform)
        .TAVREL_FIELD(_data)
        .Property("_height", &UIFeatureTable::_height)
        .Property("CellSize", &UIFeatureTable::CellSize)
        .Method("Refresh", &UIFeatureTable::Refresh)
        .Method("SelectCell", &UIFeatureTable::SelectCell);
}

} // namespace tavrel
