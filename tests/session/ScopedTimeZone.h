#pragma once
// Sets TZ for one test and puts the previous value back, so zone-dependent formatting can be
// checked against fixed offsets whatever the machine is set to.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace tavrel::test {

class ScopedTimeZone {
public:
    // `posix` is a POSIX TZ string; note its sign is inverted (CET-1 is one hour east of UTC).
    explicit ScopedTimeZone(const char* posix) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", posix, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

} // namespace tavrel::test
