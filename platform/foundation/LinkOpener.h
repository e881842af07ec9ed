#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {

// Hands web links to the desktop's opener: an http or https link with a host the host check
// accepts and no user name or password before it; the spawner runs "xdg-open" with the link as
// its one argument. Anything else is refused with a log line.
class LinkOpener {
public:
    using HostCheck = std::function<bool(std::string_view host)>;
    // Runs the program arguments[0] with the rest as its arguments; true when it started.
    using Spawner = std::function<bool(const std::vector<std::string>& arguments)>;

    LinkOpener(HostCheck hostCheck, Spawner spawner);

    // True when the opener started with the link.
    bool open(const std::string& url) const;

    // Starts the program found on PATH, without a shell, its standard streams on /dev/null and
    // no other descriptor of this process; its exit is reaped off the main thread.
    static bool spawnDetached(const std::vector<std::string>& arguments);

private:
    HostCheck m_hostCheck;
    Spawner m_spawner;
};

}
