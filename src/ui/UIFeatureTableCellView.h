#pragma once
// The view of one feature-table row: icon, label and the optional selection mark. The row record
// it shows belongs to the table; the view keeps a pointer to it until it is bound to another row.
#include "platform/core/EventList.h"
#include "platform/canvas/ListCellView.h"
#include "ui/UIFeatureTableCellData.h"

namespace tavrel {

class Image;
class TextLabel;

class UIFeatureTableCellView : public ListCellView {
public:
    Ref<Image> _iconImage;
    Ref<TextLabel> _labelText;
    Ref<Image> _selectImage;
    Callback<> onRefreshed;

    UIFeatureTableCellData* data() const { return _data; }
    void set_data(UIFeatureTableCellData& tableData) { SetWithData(tableData); }
    void SetWithData(UIFeatureTableCellData& tableData);
    void RefreshCellView() override;

private:
    void ShowSelection();

    UIFeatureTableCellData* _data = nullptr;
};

} // namespace tavrel
