/*
 * Runs the ordinary standalone panel start and then logs one line, which therefore appears only
 * after the base Start has returned.
 */
#include "ui/UICorviaXPanel.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void UICorviaXPanel::Start() {
    UIStandalonePanel::Start();
    Debug::Log("CorviaX configured");
}

TAVREL_REGISTER(UICorviaXPanel) {
    registry.Component<UICorviaXPanel>("UICorviaXPanel")
        .Base<UIStandalonePanel>()
        .Summary("The flagship bed's standalone panel");
}

} // namespace tavrel
