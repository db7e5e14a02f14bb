#pragma once
// A list of rows that share the table's height equally, drawn by a recycling list view whose data
// source it is. `SelectCell` makes the rows a radio toggle. Without a list view or a row template
// the table keeps its rows and selection but shows nothing.
#include "platform/core/Component.h"
#include "platform/canvas/RecyclingListView.h"
#include "ui/UIFeatureTableCellData.h"

#include <vector>

namespace tavrel {

class UIFeatureTableCellView;
class UIRect;

class UIFeatureTable : public Component, public ListViewDataSource {
public:
    Ref<RecyclingListView> _listScroller;
    Ref<UIFeatureTableCellView> _cellPrefab;
    Ref<UIRect> _scrollerRectTransform;
    std::vector<UIFeatureTableCellData> _data;

    float _height() const;
    const std::vector<UIFeatureTableCellData>& data() const { return _data; }
    // Every row's height: the rows and the gaps between them fill the area exactly; never negative.
    float CellSize() const;

    void Refresh();
    void SelectCell(int dataIdx);

    int GetNumberOfCells(RecyclingListView& list) override;
    float GetCellViewSize(RecyclingListView& list, int dataIndex) override;
    ListCellView& GetCellView(RecyclingListView& list, int dataIndex) override;

    void Start() override;
    void OnDestroy() override;
};

} // namespace tavrel
