#pragma once
// The one guard between the runtime and component code: an exception is logged as one error line
// (component type, object path, hook) and the runtime goes on with the next call.
#include <exception>
#include <string_view>

namespace tavrel {

class Object;

// Logs the exception in flight: "Exception in <Type> at <path> (<hook>): <exception type>: <what>"
// ("runtime" in place of the component when there is none).
void ReportException(const Object* where, std::string_view hook, std::exception_ptr error) noexcept;

// Runs `call`; returns false when it threw (already logged).
template <class F> bool Guarded(const Object* where, std::string_view hook, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        ReportException(where, hook, std::current_exception());
        return false;
    }
}

} // namespace tavrel
