#pragma once
// Places the tablet, its stand and the show-tablet button. The tablet rests on a stand in front of
// the player; grabbing lifts it off (the stand hides until the tablet is shown again), and turning
// the left palm toward the face shows a small button at that hand which brings the tablet back.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace tavrel {

class TabletController : public Component {
public:
    Ref<GameObject> _tableObject;
    Ref<GameObject> _showTabletButton;
    Ref<Transform> _headPosition;
    Ref<Transform> _leftHandPivot;               // its up axis is the palm's normal
    std::vector<Ref<GameObject>> _tabletHolders; // only element 0 is shown or hidden
    Ref<Transform> _playerPivot;
    Ref<Transform> _podstavecPivot;      // the stand's pivot
    Ref<Transform> _tabletInHolderPivot; // pose of a tablet resting in the stand
    float _facePalmAngle = 90.0f;
    bool _holderCanBeShown = true;

    static constexpr float kButtonForwardOffset = 0.08f;
    static constexpr float kStandDistance = 0.4f;
    static constexpr double kShowDelay = 0.3;

    void ShowTablet();
    void CloseTablet();
    void SelectTable(bool select);
    void SelectCorrectTableHolder();
    void SelectHolderForChooseBed();
    bool IsFacePalm() const;
    void PrintText(std::string txt);
    // Unsigned angle in degrees between the palm normal and the direction to the head.
    double PalmToHeadAngle() const;

    void Start() override;
    void Update() override;

private:
    Routine ShowAfterDelay();
    void SetHolderActive(bool active);
};

} // namespace tavrel
