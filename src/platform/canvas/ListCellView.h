#pragma once
// Base of the row views a RecyclingListView shows. A view is made once from a template and then
// re-bound to whichever row scrolls into sight; `dataIndex` is the row it shows now (-1 while it
// waits in the pool, inactive).
#include "platform/core/Component.h"

namespace tavrel {

class RecyclingListView;

class ListCellView : public Component {
public:
    int dataIndex = -1;

    // Called by the list on every shown row when it refreshes (selection marks and the like).
    virtual void RefreshCellView() {}

private:
    friend class RecyclingListView;
    const GameObject* template_ = nullptr; // what it was made from: the pool hands it out for that
};

} // namespace tavrel
