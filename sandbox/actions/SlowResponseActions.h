#pragma once

#include "sandbox/Forward.h"

#include <cstddef>

namespace Sandbox {

// The client's slow-response reports ("monitor_slow_response"), kept in slow_responses of
// data/92-slow-responses.sql: the newest `kept` of them, each request's text cut to `nameBytes`.
void registerSlowResponseActions(HandlerTable&);

class SlowResponseActions {
public:
    SlowResponseActions() = delete;

    static constexpr std::size_t kept = 200;
    static constexpr std::size_t nameBytes = 1024;
};

}
