#include "platform/foundation/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Fnd {

namespace {
std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}
Log::Sink& currentSink()
{
    static Log::Sink sink;
    return sink;
}
}

void Log::write(std::string_view line)
{
    Sink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Log::Sink Log::setSink(Sink sink)
{
    std::lock_guard lock(sinkMutex());
    return std::exchange(currentSink(), std::move(sink));
}

}
