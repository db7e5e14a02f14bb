/*
 * Fills a column of existing buttons from a data list and runs their selection, events and click
 * sounds. GenerateTabletButtons collects the buttons into _buttonsInTablet, and the select, press
 * and release methods index that list, so it must be filled before they have any effect.
 * PressButton changes the selection first, then works out from the flags before and after which
 * events to fire. The bed logo is chosen separately, from the showroom's current bed.
 */
#include "ui/MainControlPanel.h"

#include "platform/audio/AudioSource.h"
#include "platform/canvas/SpriteRenderer.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "showroom/GameController.h"

namespace tavrel::ui {

void MainControlPanel::Awake() {
    _buttonClicksAudioSource = GetComponent<AudioSource>();
}

void MainControlPanel::Start() {
    if (_generateOnStart) GenerateTabletButtons();
    ChangeTableBedName();
}

// Appends to _buttonsInTablet, so it expects that list to be empty: with entries already there,
// button i would no longer match data entry i.
void MainControlPanel::GenerateTabletButtons() {
    const std::size_t count = _buttonDatas.size();
    for (std::size_t i = 0; i < count; ++i) {
        ButtonTablet* button = _buttonContainer->GetChild(i).GetComponent<ButtonTablet>();
        if (!button)
            throw MissingReferenceError("child " + std::to_string(i) + " of " +
                                        _buttonContainer->gameObject().path() + " has no ButtonTablet");
        // The first position is tested before the last, so a lone button gets TOP; three buttons
        // get TOP, NONE, DOWN.
        const ButtonRoundedCorners corners = i == 0           ? ButtonRoundedCorners::TOP
                                             : i + 1 == count ? ButtonRoundedCorners::DOWN
                                                              : ButtonRoundedCorners::NONE;
        button->SetButton(_buttonDatas[i], corners);
        button->SetColor(_buttonsColorPalette);
        _buttonsInTablet.emplace_back(button);
    }
}

void MainControlPanel::SelectButton(int index) {
    for (std::size_t i = 0; i < _buttonsInTablet.size(); ++i) {
        ButtonTablet& button = *_buttonsInTablet[i];
        // A button that is already selected falls to the else branch, which is what makes a repeat
        // clear it: index 1 twice gives on, then off, while 1 then 2 leaves only 2 on.
        if (static_cast<int>(i) == index && !button.IsSelected())
            button.SelectButton(true);
        else
            button.SelectButton(false);
        button.SetColor(_buttonsColorPalette);
    }
}

void MainControlPanel::PressButton(int index) {
    // SelectButton overwrites the flags, so they are copied first; without the copy, a button just
    // deselected could not be told from one that was already off.
    std::vector<bool> before;
    for (auto& button : _buttonsInTablet)
        before.push_back(button->IsSelected());
    SelectButton(index);
    bool selectedNow = false;
    for (std::size_t i = 0; i < _buttonsInTablet.size(); ++i) {
        const bool now = _buttonsInTablet[i]->IsSelected();
        // Runs before any OnClick: moving from button 0 to 2 fires entry 0's OnDeselect, then
        // entry 2's OnClick. The size test covers listed buttons that have no data entry.
        if (before[i] && !now && i < _buttonDatas.size()) _buttonDatas[i].OnDeselect.Invoke();
        if (static_cast<int>(i) == index) selectedNow = now;
    }
    // True only when `index` matched a listed button, so it cannot be negative in the subscript
    // below. A repeat press or an index outside the list ends in the unselect sound.
    if (selectedNow) {
        if (static_cast<std::size_t>(index) < _buttonDatas.size()) _buttonDatas[index].OnClick.Invoke();
        SelectSound();
    } else {
        UnselectSound();
    }
}

void MainControlPanel::ReleaseButton(int index) {
    // An index outside the list changes nothing here, whereas in SelectButton it clears the whole
    // column.
    if (index < 0 || index >= static_cast<int>(_buttonsInTablet.size())) return;
    _buttonsInTablet[index]->SelectButton(false);
    _buttonsInTablet[index]->SetColor(_buttonsColorPalette);
}

void MainControlPanel::ChangeTableBedName() {
    GameController* controller = GameController::Instance();
    if (!controller) return;
    const int bed = static_cast<int>(controller->CurrentBedEnum());
    // A bed without an icon keeps the logo it has rather than reading past the list.
    if (bed < 0 || bed >= static_cast<int>(_bedIcons.size())) return;
    _bedNameLogo->set_sprite(_bedIcons[bed]);
}

void MainControlPanel::SelectSound() {
    _buttonClicksAudioSource->PlayOneShot(_selectAudioClip);
}

void MainControlPanel::UnselectSound() {
    _buttonClicksAudioSource->PlayOneShot(_unselectAudioClip);
}

} // namespace tavrel::ui

namespace tavrel {

TAVREL_REGISTER(MainControlPanel) {
    using namespace ui;
    registry.Component<MainControlPanel>("MainControlPanel")
        .Summary("The tablet's main button column and bed-name logo")
        .TAVREL_FIELD(_bedNameLogo)
        .TAVREL_FIELD(_bedIcons)
        .TAVREL_FIELD(_buttonsColorPalette)
        .TAVREL_FIELD(_buttonDatas)
        .TAVREL_FIELD(_buttonContainer)
        .TAVREL_FIELD(_buttonsInTablet)
        .TAVREL_FIELD(_selectAudioClip)
        .TAVREL_FIELD(_unselectAudioClip)
        .TAVREL_FIELD(_buttonClicksAudioSource)
        .TAVREL_FIELD(_generateOnStart)
        .Method("GenerateTabletButtons", &MainControlPanel::GenerateTabletButtons)
        .Method("SelectButton", &MainControlPanel::SelectButton)
        .Method("PressButton", &MainControlPanel::PressButton)
        .Method("ReleaseButton", &MainControlPanel::ReleaseButton)
        .Method("ChangeTableBedName", &MainControlPanel::ChangeTableBedName)
        .Method("SelectSound", &MainControlPanel::SelectSound)
        .Method("UnselectSound", &MainControlPanel::UnselectSound);
}

} // namespace tavrel
