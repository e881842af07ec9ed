#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Fnd {

// Free-text logging without levels. Lines go to stderr unless a sink captures them;
// any thread may log.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    static void write(std::string_view line);
    // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
};

inline void log(std::string_view line) { Log::write(line); }

}
