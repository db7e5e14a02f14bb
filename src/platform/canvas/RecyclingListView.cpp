/*
 * Shows a long list through a small set of row views. ReloadData asks the data source for sizes
 * and builds the running offsets_; SetScrollPosition clamps and calls Layout, which finds the
 * visible rows, recycles views that left and asks the data source for the missing ones.
 * GetCellView serves a pooled view of the same template or makes a new one. offsets_ and sizes_
 * run in parallel and active_ is kept in row order, which the search and the merge in Layout
 * depend on.
 */
#include "platform/canvas/RecyclingListView.h"

#include "platform/canvas/ListCellView.h"
#include "platform/canvas/UIRect.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Instantiate.h"

#include <algorithm>

namespace tavrel {

float RecyclingListView::ViewportHeight() const {
    if (UIRect* rect = viewport.get()) return rect->size.y;
    if (auto* own = GetComponent<UIRect>()) return own->size.y;
    return 0;
}

Transform& RecyclingListView::Content() const {
    return content ? *content : transform();
}

float RecyclingListView::scrollSize() const {
    if (offsets_.empty()) return 0;
    // No spacing follows the last row: ten rows of 20 with spacing 5 end at 225 + 20 = 245,
    // leaving 145 to scroll in a viewport of 100.
    const float height = offsets_.back() + sizes_.back();
    return std::max(0.0f, height - ViewportHeight());
}

void RecyclingListView::Recycle(ListCellView& view) {
    // template_ is left alone, since GetCellView matches pooled views by it.
    view.dataIndex = -1;
    view.gameObject().SetActive(false);
    pool_.emplace_back(&view);
}

void RecyclingListView::ReloadData(float scrollPosition) {
    // Views go to the pool before active_ is cleared, so the layout below can reuse them.
    for (auto& view : active_)
        if (ListCellView* live = view.get()) Recycle(*live);
    active_.clear();
    first_ = 0;
    offsets_.clear();
    sizes_.clear();
    const int count = dataSource_ ? std::max(0, dataSource_->GetNumberOfCells(*this)) : 0;
    offsets_.reserve(static_cast<std::size_t>(count));
    sizes_.reserve(static_cast<std::size_t>(count));
    float top = 0;
    for (int i = 0; i < count; ++i) {
        const float size = std::max(0.0f, dataSource_->GetCellViewSize(*this, i));
        offsets_.push_back(top);
        sizes_.push_back(size);
        top += size + spacing;
    }
    scroll_ = -1; // forces the layout below even at the same position
    SetScrollPosition(scrollPosition);
}

ListCellView& RecyclingListView::GetCellView(const ListCellView& cellTemplate) {
    const GameObject* key = &cellTemplate.gameObject();
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        // Refs whose view was destroyed read as null here; they are skipped, and swept out only
        // when no match is found.
        ListCellView* pooled = pool_[i].get();
        if (!pooled || pooled->template_ != key) continue;
        std::swap(pool_[i], pool_.back());
        pool_.pop_back();
        return *pooled;
    }
    std::erase_if(pool_, [](const Ref<ListCellView>& view) { return !view; });
    ListCellView& made = Instantiate(cellTemplate, &Content().gameObject());
    made.template_ = key;
    // Numbered in the order they are made, so scenarios and tools can tell the rows apart.
    made.gameObject().set_name(cellTemplate.gameObject().name() + std::to_string(created_));
    made.gameObject().SetActive(false);
    ++created_;
    return made;
}

void RecyclingListView::RefreshActiveCellViews() {
    for (auto& view : active_)
        if (ListCellView* live = view.get()) live->RefreshCellView();
}

void RecyclingListView::SetScrollPosition(float position) {
    position = std::clamp(position, 0.0f, scrollSize());
    if (position == scroll_) return;
    scroll_ = position;
    Layout();
}

void RecyclingListView::Place(ListCellView& view, int dataIndex) const {
    const auto index = static_cast<std::size_t>(dataIndex);
    const float size = sizes_[index];
    // Rows hang from the viewport's top edge; the viewport is centred on this object.
    const float y = ViewportHeight() / 2 - (offsets_[index] - scroll_) - size / 2;
    Transform& place = view.transform();
    place.set_localPosition({0, y, place.localPosition().z});
    if (auto* rect = view.GetComponent<UIRect>()) rect->size.y = size;
}

void RecyclingListView::Layout() {
    const int count = numberOfCells();
    int first = 0;
    int last = -1; // inclusive
    if (count > 0) {
        const float bottom = scroll_ + ViewportHeight();
        // The first row whose bottom edge is below the top of the viewport, and every row that
        // starts above the viewport's bottom edge after it.
        first =
            static_cast<int>(std::lower_bound(offsets_.begin(), offsets_.end(), scroll_) - offsets_.begin());
        // The search finds the first row starting at or after scroll_, so a row cut by the top
        // edge lies before it. With offsets 0, 25, 50, size 20 and scroll 30 it finds row 2 and
        // steps back to row 1, which ends at 45.
        while (first > 0 &&
               offsets_[static_cast<std::size_t>(first - 1)] + sizes_[static_cast<std::size_t>(first - 1)] >
                   scroll_)
            --first;
        last =
            static_cast<int>(std::lower_bound(offsets_.begin(), offsets_.end(), bottom) - offsets_.begin()) -
            1;
        // A viewport lying wholly in the spacing between two rows would give last < first; this
        // binds the lower row instead.
        last = std::max(last, first);
        last = std::min(last, count - 1);
    }

    // Hand back the views of rows that left the range, keep the rest in row order.
    std::size_t kept = 0;
    for (auto& view : active_) {
        ListCellView* live = view.get();
        if (!live) continue;
        if (live->dataIndex < first || live->dataIndex > last)
            Recycle(*live);
        else
            active_[kept++] = view;
    }
    active_.resize(kept);
    // With nothing kept, the first loop binds the whole range and the second none. Going from rows
    // 2-6 to 4-8 keeps 4-6 and binds 7 and 8.
    const int keptFirst = kept ? active_.front()->dataIndex : last + 1;
    const int keptLast = kept ? active_.back()->dataIndex : last;

    if (!dataSource_) return;
    // Rows coming in above the kept ones, then below them, each bound in row order.
    std::size_t slot = 0;
    for (int i = first; i < keptFirst; ++i) {
        ListCellView& view = dataSource_->GetCellView(*this, i);
        view.dataIndex = i;
        // slot moves on with each insert, so the new rows land in front of the kept ones in
        // ascending order.
        active_.insert(active_.begin() + static_cast<std::ptrdiff_t>(slot++), Ref<ListCellView>(&view));
    }
    for (int i = keptLast + 1; i <= last; ++i) {
        ListCellView& view = dataSource_->GetCellView(*this, i);
        view.dataIndex = i;
        active_.emplace_back(&view);
    }
    // Views are activated only after being placed, so a reused one does not appear at its former
    // row. Kept views move too, since their height depends on scroll_.
    for (auto& view : active_) {
        ListCellView& live = *view;
        Place(live, live.dataIndex);
        live.gameObject().SetActive(true);
    }
}

void RecyclingListView::OnDestroy() {
    // From here on ReloadData counts zero rows and Layout stops before binding, so neither calls
    // the data source again.
    dataSource_ = nullptr;
}

TAVREL_REGISTER(RecyclingListView) {
    registry.Component<RecyclingListView>("RecyclingListView")
        .Summary("Scroll list that re-binds a pool of row views as rows scroll")
        .TAVREL_FIELD(spacing)
        .TAVREL_FIELD(viewport)
        .TAVREL_FIELD(content)
        .Property("scrollPosition", &RecyclingListView::scrollPosition)
        .Property("scrollSize", &RecyclingListView::scrollSize)
        .Property("numberOfCells", &RecyclingListView::numberOfCells)
        .Property("createdCount", &RecyclingListView::createdCount)
        .Method("ReloadData", &RecyclingListView::ReloadData)
        .Method("SetScrollPosition", &RecyclingListView::SetScrollPosition)
        .Method("RefreshActiveCellViews", &RecyclingListView::RefreshActiveCellViews);
}

} // namespace tavrel
