#pragma once
// The touch button on a feature-table row. Touching it runs the shown row's onClick (once per
// approach); it colours the row's background and text by the same states as the dashboard buttons,
// and takes its selected state from the row each time the table refreshes.
#include "ui/UIDashboardButton.h"

namespace tavrel {

class UIFeatureTableCellView;

class UICellButton : public UIDashboardButton {
public:
    Ref<UIFeatureTableCellView> _cellView;
    Ref<Image> _imageCellBackground;
    Ref<TextLabel> _textCellForeground;
    Color _foregroundCellNormalColor{0.85f, 0.88f, 0.92f, 1};
    Color _foregroundCellAproximityColor{1, 1, 1, 1};
    Color _foregroundCellTouchColor{1, 1, 1, 1};
    Color _foregroundCellSelectedColor{1, 1, 1, 1};
    Color _backgroundCellNormalColor{0.13f, 0.15f, 0.18f, 1};
    Color _backgroundCellAproximityColor{0.2f, 0.24f, 0.3f, 1};
    Color _backgroundCellTouchColor{0.1f, 0.45f, 0.75f, 1};
    Color _backgroundCellSelectedColor{0.05f, 0.55f, 0.9f, 1};

    void OnClick();
    void OnRefreshed();
    void SetupColor() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    int clickSubscription_ = 0;
    int refreshSubscription_ = 0;
    Ref<UIFeatureTableCellView> subscribedView_;
};

} // namespace tavrel
