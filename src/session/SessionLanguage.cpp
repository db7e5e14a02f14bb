#include "session/SessionLanguage.h"

#include "session/GlobalsManager.h"

namespace tavrel {

ConfigurationManager::SimulationLanguage SessionLanguage() {
    ConfigurationManager& configuration = GlobalsManager::ConfigurationManager();
    try {
        configuration.InitConfigurationFromJSON();
    } catch (...) {
        // No launch configuration: the defaults hold. The ProgressManager logs the missing intent.
    }
    return configuration.ApplicationLanguage();
}

} // namespace tavrel
