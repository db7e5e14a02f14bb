#pragma once
// The language a training session speaks and shows, from the launch configuration's `lang`; Czech
// when there is none. Components that need it before the first frame read the configuration here
// themselves, so they need not wait for the ProgressManager to have read it.
#include "session/ConfigurationManager.h"

namespace tavrel {

ConfigurationManager::SimulationLanguage SessionLanguage();

} // namespace tavrel
