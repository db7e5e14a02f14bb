#pragma once
// The flagship bed's standalone panel.
#include "ui/UIStandalonePanel.h"

namespace tavrel {

class UICorviaXPanel : public UIStandalonePanel {
public:
    void Start() override;
};

} // namespace tavrel
