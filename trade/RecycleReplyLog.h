#pragma once

namespace Fnd {
class Json;
}

// The log line of a recycling reply: "dic " with the reply's state and message only, since the
// rest holds sub-account names and amounts.
class RecycleReplyLog {
public:
    RecycleReplyLog() = delete;

    static void write(const Fnd::Json& reply);
};
