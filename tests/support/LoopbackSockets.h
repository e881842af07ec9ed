#pragma once

#include <cstdint>

namespace TestSupport {

// A TCP socket listening on 127.0.0.1, on a port the kernel chooses (given through `port`), with
// `backlog`; `flags` are socket()'s (SOCK_CLOEXEC always). -1 when it cannot listen.
int listenOnLoopback(std::uint16_t& port, int backlog = 1, int flags = 0);
// A TCP socket connected to 127.0.0.1:`port` (from an IPv6 socket to ::ffff:127.0.0.1 when
// `six`); -1 when it cannot connect.
int connectToLoopback(std::uint16_t port, bool six = false);

}
