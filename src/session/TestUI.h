#pragma once
// Writes a text from a control to the debug log, for checking UI bindings.
#include "platform/core/Component.h"

#include <string>

namespace tavrel {

class TestUI : public Component {
public:
    void PrintsStuffFromUI(std::string printtext);
};

} // namespace tavrel
