/*
 * Runs the shown table row's action on a touch and keeps the button's look in step with that row.
 * OnEnable hooks the button's own touch-in event and the view's refresh event, and OnDisable
 * removes both. The row is looked up through the view at each event, so no pointer to row data
 * outlives the call that uses it.
 */
#include "ui/UICellButton.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/TextLabel.h"
#include "platform/reflect/Reflect.h"
#include "ui/ColorFade.h"
#include "ui/UIFeatureTableCellView.h"

namespace tavrel {

void UICellButton::OnEnable() {
    clickSubscription_ = onTouchIn.Subscribe([this](UIButton&) { OnClick(); });
    if (UIFeatureTableCellView* view = _cellView.get()) {
        // Remembers the view that was subscribed to, so OnDisable unsubscribes from that one even
        // if _cellView has been pointed elsewhere since.
        subscribedView_ = _cellView;
        refreshSubscription_ = view->onRefreshed.Subscribe([this] { OnRefreshed(); });
    }
}

void UICellButton::OnDisable() {
    onTouchIn.Unsubscribe(clickSubscription_);
    if (UIFeatureTableCellView* view = subscribedView_.get())
        view->onRefreshed.Unsubscribe(refreshSubscription_);
    subscribedView_.reset();
}

// Without a view, or with a view that has no data, the touch does nothing.
void UICellButton::OnClick() {
    const UIFeatureTableCellView* view = _cellView.get();
    if (const UIFeatureTableCellData* row = view ? view->data() : nullptr) row->onClick.Invoke();
}

void UICellButton::OnRefreshed() {
    const UIFeatureTableCellView* view = _cellView.get();
    // With no row the selection stays as it was. Writing the flag directly instead of through
    // set_isSelected leaves a single recolouring, done below.
    if (const UIFeatureTableCellData* row = view ? view->data() : nullptr) _isSelected = row->isSelected;
    SetupColor();
}

void UICellButton::SetupColor() {
    UIDashboardButton::SetupColor();
    CancelColorFades(_imageCellBackground);
    CancelColorFades(_textCellForeground);
    const ColorPick pick = PickState();
    // Both arrays follow PickState's numbering, so their order must not change: a selected row
    // under the finger gives 0 and takes the selected colours.
    const Color backgrounds[] = {_backgroundCellSelectedColor, _backgroundCellTouchColor,
                                 _backgroundCellAproximityColor, _backgroundCellNormalColor};
    const Color foregrounds[] = {_foregroundCellSelectedColor, _foregroundCellTouchColor,
                                 _foregroundCellAproximityColor, _foregroundCellNormalColor};
    FadeColor(_imageCellBackground, backgrounds[pick.state], pick.duration);
    FadeColor(_textCellForeground, foregrounds[pick.state], pick.duration);
}

TAVREL_REGISTER(UICellButton) {
    registry.Component<UICellButton>("UICellButton")
        .Base<UIDashboardButton>()
        .Summary("Touch button of a feature-table row")
        .TAVREL_FIELD(_cellView)
        .TAVREL_FIELD(_imageCellBackground)
        .TAVREL_FIELD(_textCellForeground)
        .TAVREL_FIELD(_foregroundCellNormalColor)
        .TAVREL_FIELD(_foregroundCellAproximityColor)
        .TAVREL_FIELD(_foregroundCellTouchColor)
        .TAVREL_FIELD(_foregroundCellSelectedColor)
        .TAVREL_FIELD(_backgroundCellNormalColor)
        .TAVREL_FIELD(_backgroundCellAproximityColor)
        .TAVREL_FIELD(_backgroundCellTouchColor)
        .TAVREL_FIELD(_backgroundCellSelectedColor)
        .Method("OnClick", &UICellButton::OnClick)
        .Method("OnRefreshed", &UICellButton::OnRefreshed);
}

} // namespace tavrel
