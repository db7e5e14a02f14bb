#pragma once
// The training scene's entry to the report upload: reads the launch configuration before the first
// frame and offers the two operations the scene binds to controls.
#include "platform/canvas/TextLabel.h"
#include "platform/core/Component.h"
#include "session/RestCommunication.h"

namespace tavrel {

class GameManager : public Component {
public:
    // Replaced before the first frame by the RestCommunication on this object.
    Ref<RestCommunication> RestComun;
    // Diagnostics label; cleared once the configuration has been read.
    Ref<TextLabel> DebugText;
    // Shows the error of a failed UkonceniAplikace.
    Ref<TextLabel> ErrorText;

    // Sends GlobalsManager's last score and waits for the answer (at most 10 s).
    void MetodaKdyzChciPosilatVysledky();
    // Marks the session finished; an error goes to ErrorText instead of the caller.
    void UkonceniAplikace();

    void Start() override;
};

} // namespace tavrel
