#include "session/GameManager.h"

#include "platform/core/Log.h"
#include "platform/reflect/Reflect.h"
#include "session/GlobalsManager.h"

#include <exception>

namespace tavrel {

void GameManager::Start() {
    RestComun = GetComponent<RestCommunication>();
    try {
        auto& configuration = GlobalsManager::ConfigurationManager();
        configuration.InitConfigurationFromJSON();
        // The launch configuration may switch the outbox on; it starts now rather than at the
        // first report, so what an earlier run left goes out at once.
        if (RestComun) RestComun->StartOutbox();
        DebugText->SetText(configuration.MyText.value_or(""));
    } catch (...) {
        Debug::Log("No intend. No config.");
    }
}

void GameManager::MetodaKdyzChciPosilatVysledky() {
    RestComun->PostData(GlobalsManager::LastGameScore());
}

void GameManager::UkonceniAplikace() {
    try {
        RestComun->ThisSceneEnd();
    } catch (const std::exception& error) {
        ErrorText->SetText(error.what());
    } catch (...) {
        ErrorText->SetText("");
    }
}

TAVREL_REGISTER(GameManager) {
    registry.Component<GameManager>("GameManager")
        .Summary("Reads the launch configuration; sends the last score or the finished mark on demand")
        .TAVREL_FIELD(RestComun)
        .TAVREL_FIELD(DebugText)
        .TAVREL_FIELD(ErrorText)
        .Method("MetodaKdyzChciPosilatVysledky", &GameManager::MetodaKdyzChciPosilatVysledky)
        .Method("UkonceniAplikace", &GameManager::UkonceniAplikace);
}

} // namespace tavrel
