/*
 * Passes its text unchanged to the debug log, and registers the method by name so that a control
 * can call it.
 */
#include "session/TestUI.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void TestUI::PrintsStuffFromUI(std::string printtext) {
    Debug::Log(printtext);
}

TAVREL_REGISTER(TestUI) {
    registry.Component<TestUI>("TestUI")
        .Summary("PrintsStuffFromUI writes its text to the debug log")
        .Method("PrintsStuffFromUI", &TestUI::PrintsStuffFromUI);
}

} // namespace tavrel
