#pragma once
// The hub of the showroom: the catalogue of bed models standing in the room and the one shown, the
// forwarding of movement commands from the controls to that bed's movement controller, mattress and
// hand-control switching with icon feedback, bed rotation, the two rooms, the video panel, and
// hiding a hand while it holds a bed handle. One per scene, reached through Instance().
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "showroom/Beds.h"
#include "showroom/TabletScreens.h"
#include "showroom/TabletWindows.h"
#include "showroom/VideoIndexes.h"
#include "showroom/VideoPanel.h"

#include <string>
#include <vector>

namespace tavrel {

class NewBedsController;
class HandsController;
class VideoDatasSO;
class Image;
class TextLabel;

class GameController : public Component {
public:
    // One bed model of the catalogue.
    struct BedObjectData {
        Ref<GameObject> _bedObject;            // root of the model in the room
        Ref<NewBedsController> _bedController; // its object is what RotateBeds turns
        Beds _bedType = Beds::CORVIA_X;

        GameObject* BedObject() const { return _bedObject.get(); }
        NewBedsController* BedsController() const;
        Beds BedType() const { return _bedType; }
    };

    static constexpr float kRotationSpeed = 25.0f; // degrees per second while a rotate control is held

    std::vector<Ref<Transform>> _handsTransforms; // 0: left hand, 1: right hand
    Ref<HandsController> _handsController;
    Beds _currentBedEnum = Beds::CORVIA_X;
    Ref<TabletScreens> _tabletScreensController;
    std::vector<BedObjectData> _bedObjectsData;
    Ref<GameObject> _roomCylinder;
    Ref<GameObject> _roomMed;
    Ref<VideoPanel> _videoPlayerPanel;
    Ref<VideoDatasSO> _videoDatas;
    bool _handControlsOn = false;
    std::vector<Ref<Image>> _handControlsImages;
    std::vector<Ref<Image>> _mattressImages;
    std::vector<SpriteRef> _handControlIcons; // 0: "on", 1: "off"
    std::vector<Ref<TextLabel>> _movementTexts;
    Ref<TabletWindows> _newTablet;
    Ref<NewBedsController> _currentBedCentroller;
    float _bedRotation = 0;
    bool _matressIsOn = true;

    // The scene's controller: the cached one while it lives, else the first in the current scene.
    static GameController* Instance();

    bool HandControlsOn() const { return _handControlsOn; }
    HandsController* handsController() const;
    NewBedsController* CurrentBedController() const;
    TabletScreens* TabletScreenController() const;
    const std::vector<Ref<Transform>>& HandsTransforms() const { return _handsTransforms; }
    Beds CurrentBedEnum() const { return _currentBedEnum; }

    // Movement commands, forwarded to the current bed.
    void ExecuteBedMovement(std::string identifier);
    void ExecuteHoldToPlayBedMovement(std::string identifier);
    void SetSequenceDirectionToIncrease(std::string identifier);
    void SetSequenceDirectionToDecrease(std::string identifier);
    void ChangeValueInBedMovement(std::string identifier, float value);
    // Shows one variant of a part of the current bed (its side rails, say); the window stays open,
    // like the mattress switch beside it.
    void ChangeBedElement(std::string groupName, std::string elementName);

    // Showroom commands.
    void ChangeBed(int bedIndex);
    void SetMatress(bool on);
    void ChangeMatressVisibility();
    void ChangeHandControls();
    void ChangeRoomEnvironment();
    void RotateBeds(bool right);
    void ShowVideo(std::string name);
    void PlayVideo(bool play);
    void HideVideo();
    void SetMovementText(std::string text);
    void CloseWindows();

    // Services.
    VideoIndexes GetIndex(const std::string& identifier) const;
    bool GrabbedByRightHand(const Transform& pos) const;
    void HideRightHand();
    void HideLeftHand();
    void ShowHands();

    void Start() override;

private:
    static Ref<GameController> _gameController;
    SpriteRef Icon(bool on) const;
};

} // namespace tavrel
