/*
 * Turns a caught exception into one logged line and lets nothing escape, since a throw out of a
 * noexcept function would end the process.
 */
#include "platform/core/ErrorGuard.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"

#include <string>

namespace tavrel {

void ReportException(const Object* where, std::string_view hook, std::exception_ptr error) noexcept {
    try {
        std::string what;
        try {
            // Rethrowing is how the exception's type and message are read from the pointer; a
            // thrown int, for example, lands in the catch-all.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = DemangledTypeName(typeid(e)) + ": " + e.what();
        } catch (...) {
            what = "unknown exception";
        }
        std::string line = "Exception in ";
        line += where ? where->Describe() : std::string("runtime");
        line += " (";
        line += hook;
        line += "): ";
        line += what;
        Debug::LogError(line);
    } catch (...) {
        // Logging itself failed (out of memory); nothing more can be said.
    }
}

} // namespace tavrel
