#pragma once
// A vertical scroll list that keeps a pool of row views. Only the rows inside the viewport have a
// view; a row scrolling out hands its view back to the pool, and a row scrolling in re-binds a
// pooled view instead of creating one, so a list of a thousand rows costs as many objects as fit
// on screen.
//
// The data source tells the number of rows, each row's height and binds a view to a row (taking it
// from GetCellView). Rows are laid out from the top of the viewport down, `spacing` apart, as
// children of `content`; a row view's UIRect, when it has one, gets the row's height.
#include "platform/core/Component.h"

#include <vector>

namespace tavrel {

class ListCellView;
class RecyclingListView;
class UIRect;

class ListViewDataSource {
public:
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    // A view bound to the row: take one with list.GetCellView(template) and fill it.
    virtual ListCellView& GetCellView(RecyclingListView& list, int dataIndex) = 0;

protected:
    ~ListViewDataSource() = default;
};

class RecyclingListView : public Component {
public:
    float spacing = 0;       // gap between rows
    Ref<UIRect> viewport;    // its height is what shows; empty: the UIRect on this object
    Ref<Transform> content;  // parent of the row views; empty: this object

    // The source must outlive the list or be unset (nullptr) before it goes.
    void set_dataSource(ListViewDataSource* source) { dataSource_ = source; }
    ListViewDataSource* dataSource() const { return dataSource_; }

    // Reads the rows again and shows them from `scrollPosition` (0: the top).
    void ReloadData(float scrollPosition = 0);
    // A view made from `cellTemplate`: one from the pool when there is one, else a new copy.
    ListCellView& GetCellView(const ListCellView& cellTemplate);
    // RefreshCellView on every shown row.
    void RefreshActiveCellViews();

    // Distance scrolled from the top, clamped to [0, scrollSize()]; shows the rows in sight.
    void SetScrollPosition(float position);
    float scrollPosition() const { return scroll_; }
    // How far the list can scroll: content height minus viewport height, at least 0.
    float scrollSize() const;
    int numberOfCells() const { return static_cast<int>(offsets_.size()); }
    float CellOffset(int dataIndex) const { return offsets_[static_cast<std::size_t>(dataIndex)]; }
    float CellSize(int dataIndex) const { return sizes_[static_cast<std::size_t>(dataIndex)]; }
    // The shown views, in row order.
    const std::vector<Ref<ListCellView>>& activeCellViews() const { return active_; }
    // Views made since the list woke; what recycling keeps small.
    int createdCount() const { return created_; }

    void OnDestroy() override;

private:
    float ViewportHeight() const;
    Transform& Content() const;
    void Layout();
    void Recycle(ListCellView& view);
    void Place(ListCellView& view, int dataIndex) const;

    ListViewDataSource* dataSource_ = nullptr;
    std::vector<float> offsets_; // top of each row from the top of the content
    std::vector<float> sizes_;
    std::vector<Ref<ListCellView>> active_; // rows [first_, first_ + active_.size())
    std::vector<Ref<ListCellView>> pool_;
    int first_ = 0;
    float scroll_ = 0;
    int created_ = 0;
};

} // namespace tavrel
