/*
 * Acts on three independent references, so Close neither clears the row flags nor calls Hide on
 * the video panel; a caller that wants all of that makes the separate calls.
 */
#include "ui/UISolutionsController.h"

#include "platform/reflect/Reflect.h"
#include "ui/UIFeatureTable.h"
#include "ui/UIStandalonePanel.h"

namespace tavrel {

void UISolutionsController::Open() {
    if (GameObject* window = _solutionsWindow.get()) window->SetActive(true);
}

void UISolutionsController::Close() {
    if (GameObject* window = _solutionsWindow.get()) window->SetActive(false);
}

void UISolutionsController::DeselectAllCells() {
    UIFeatureTable* table = _solutionsTable.get();
    if (!table) return;
    for (UIFeatureTableCellData& row : table->_data)
        row.isSelected = false;
    // The flags are plain data, so the table is refreshed once after the loop, when the whole list
    // is consistent.
    table->Refresh();
}

void UISolutionsController::HideVideoPanel() {
    UIStandalonePanel* panel = _videoPanel.get();
    // Hide writes a log line on each call, so a panel that is already inactive is left alone.
    if (panel && panel->gameObject().activeSelf()) panel->Hide();
}

TAVREL_REGISTER(UISolutionsController) {
    registry.Component<UISolutionsController>("UISolutionsController")
        .Summary("Opens and closes the solutions window; clears its selection and hides its video")
        .TAVREL_FIELD(_solutionsWindow)
        .TAVREL_FIELD(_solutionsTable)
        .TAVREL_FIELD(_videoPanel)
        .Method("Open", &UISolutionsController::Open)
        .Method("Close", &UISolutionsController::Close)
        .Method("DeselectAllCells", &UISolutionsController::DeselectAllCells)
        .Method("HideVideoPanel", &UISolutionsController::HideVideoPanel);
}

} // namespace tavrel
