/*
 * Turns a call of VypniApk into a quit request to the runtime, and registers the component by
 * name.
 */
#include "session/QuitApk.h"

#include "platform/core/Runtime.h"
#include "platform/reflect/Reflect.h"

namespace tavrel {

void QuitApk::VypniApk() {
    runtime().RequestQuit();
}

TAVREL_REGISTER(QuitApk) {
    registry.Component<QuitApk>("QuitApk")
        .Summary("VypniApk quits the application")
        .Method("VypniApk", &QuitApk::VypniApk);
}

} // namespace tavrel
