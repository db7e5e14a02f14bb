/*
 * Copies a row's icon and label into the widgets when bound, and afterwards re-reads only the
 * selection flag through the stored pointer. A changed icon or label therefore appears only when
 * SetWithData runs again.
 */
#include "ui/UIFeatureTableCellView.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "platform/reflect/Reflect.h"
#include "ui/ColorFade.h"

namespace tavrel {

void UIFeatureTableCellView::SetWithData(UIFeatureTableCellData& tableData) {
    _data = &tableData;
    if (Image* icon = _iconImage.get()) icon->sprite = tableData._iconSprite;
    if (TextLabel* label = _labelText.get()) label->text = tableData._labelText;
    ShowSelection();
}

void UIFeatureTableCellView::ShowSelection() {
    // Before the first binding there is no record to read, so the mark stays as it is.
    if (_data) SetShown(_selectImage, _data->isSelected);
}

void UIFeatureTableCellView::RefreshCellView() {
    ShowSelection();
    // Invoked after the mark is updated, so a listener finds the view already matching the row's
    // selection.
    onRefreshed.Invoke();
}

TAVREL_REGISTER(UIFeatureTableCellView) {
    registry.Record<UIFeatureTableCellData>("UIFeatureTableCellData")
        .TAVREL_FIELD(_iconSprite)
        .TAVREL_FIELD(_labelText)
        .TAVREL_FIELD(onClick)
        .TAVREL_FIELD(isSelected);
    registry.Component<UIFeatureTableCellView>("UIFeatureTableCellView")
        .Base<ListCellView>()
        .Summary("Row view of a feature table: icon, label, selection mark")
        .TAVREL_FIELD(_iconImage)
        .TAVREL_FIELD(_labelText)
        .TAVREL_FIELD(_selectImage)
        .Method("RefreshCellView", &UIFeatureTableCellView::RefreshCellView);
}

} // namespace tavrel
