#pragma once
// The process-wide session records. All three are created together on first use (configuration,
// calibration, score, in that order) and live until the process ends or Reset: callers read and
// write them in place. Main thread only; there are no locks.
#include <string>
#include <string_view>

#include "session/Calibration.h"
#include "session/ConfigurationManager.h"
#include "session/TileGameScore.h"

namespace tavrel {

class GlobalsManager {
public:
    GlobalsManager() = delete;

    static tavrel::ConfigurationManager& ConfigurationManager();
    static Calibration& LastCalibration();
    static TileGameScore& LastGameScore();
    // Drops the three records; the next use builds fresh ones. A run calls it before its runtime
    // starts and test fixtures before each test, so no session sees another's records. References
    // taken before a reset must not be used after it.
    static void Reset();

    // `utf8` as a double-quoted literal that is pure printable ASCII, so one JSON text can ride
    // inside another. The text is taken as UTF-16 code units: ASCII controls get their C escape
    // (\0 \a \b \t \n \v \f \r), quote and backslash are escaped, printable ASCII stays, and every
    // other unit (including each half of a surrogate pair) becomes \uXXXX in lower-case hex.
    // Bytes that are not valid UTF-8 come out as \ufffd.
    static std::string ToLiteral(std::string_view utf8);
};

} // namespace tavrel
