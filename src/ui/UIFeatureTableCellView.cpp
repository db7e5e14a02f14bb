#include "ui/UIFeatureTableCellView.h"

#include "platform/reflect/Reflect.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "ui/ColorFade.h"

namespace tavrel {

void UIFeatureTableCellView::SetWithData(UIFeatureTableCellData& tableData) {
    _data = &tableData;
    if (Image* icon = _iconImage.get()) icon->sprite = tableData._iconSprite;
    if (TextLabel* label = _labelText.get()) label->text = tableData._labelText;
    ShowSelection();
}

void UIFeatureTableCellView::ShowSelection() {
    if (_data) SetShown(_selectImage, _data->isSelected);
}

void UIFeatureTableCellView::RefreshCellView() {
    ShowSelection();
    onRefreshed.Invoke();
}

TAVREL_REGISTER(UIFeatureTableCellView) {
    registry.Record<UIFeatureTableCellData>("UIFeatureTableCellData")
        .Field("_iconSprite", &UIFeatureTableCellData::_iconSprite)
        .Field("_labelText", &UIFeatureTableCellData::_labelText)
        .Field("onClick", &UIFeatureTableCellData::onClick)
        .Field("isSelected", &UIFeatureTableCellData::isSelected);
    registry.Component<UIFeatureTableCellView>("UIFeatureTableCellView")
        .Base<ListCellView>()
        .Summary("Row view of a feature table: icon, label, selection mark")
        .Field("_iconImage", &UIFeatureTableCellView::_iconImage)
        .Field("_labelText", &UIFeatureTableCellView::_labelText)
        .Field("_selectImage", &UIFeatureTableCellView::_selectImage)
        .Method("RefreshCellView", &UIFeatureTableCellView::RefreshCellView);
}

} // namespace tavrel
