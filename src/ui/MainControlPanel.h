#pragma once
// The tablet's main button column and bed-name logo. The column is a radio group: pressing the
// selected button again leaves none selected.
#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "ui/ButtonData.h"
#include "ui/ButtonTablet.h"
#include "ui/ButtonsColorPalette.h"

#include <vector>

namespace tavrel {
class SpriteRenderer;
class AudioSource;
} // namespace tavrel

namespace tavrel::ui {

class MainControlPanel : public Component {
public:
    Ref<SpriteRenderer> _bedNameLogo;
    std::vector<SpriteRef> _bedIcons; // by Beds value
    ButtonsColorPalette _buttonsColorPalette;
    std::vector<ButtonData> _buttonDatas;
    Ref<Transform> _buttonContainer; // child i carries the ButtonTablet of _buttonDatas[i]
    std::vector<Ref<ButtonTablet>> _buttonsInTablet;
    AssetRef<AudioClip> _selectAudioClip;
    AssetRef<AudioClip> _unselectAudioClip;
    Ref<AudioSource> _buttonClicksAudioSource; // the one on this object, taken when created
    // The column is configured from _buttonDatas before the first frame, so scene data need not
    // list the buttons twice.
    bool _generateOnStart = false;

    void GenerateTabletButtons();
    // Radio toggle; an index outside the list deselects all.
    void SelectButton(int index);
    // What a press on column button `index` does: the radio toggle, then OnDeselect of every button
    // it deselected, OnClick of the button when it is now selected, and the matching click sound.
    void PressButton(int index);
    // Clears button `index` without firing its events: what it opened was closed some other way
    // (a bed command closes the windows), and the column should say so.
    void ReleaseButton(int index);
    // The logo of the current bed.
    void ChangeTableBedName();
    void SelectSound();
    void UnselectSound();

    void Awake() override;
    void Start() override;
};

} // namespace tavrel::ui
