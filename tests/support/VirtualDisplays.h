#pragma once

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace TestSupport {

// X servers of the test's own (Xvfb), one display of each size asked for, started together, so
// that a test shows windows on displays of several sizes; they end with this object.
class VirtualDisplays {
public:
    // Sizes in pixels, width then height.
    explicit VirtualDisplays(const std::vector<std::pair<int, int>>& sizes);
    ~VirtualDisplays();
    VirtualDisplays(const VirtualDisplays&) = delete;
    VirtualDisplays& operator=(const VirtualDisplays&) = delete;

    // Whether every server runs; why not in `failure`.
    bool started() const { return m_failure.empty(); }
    bool installed() const { return m_installed; }
    const std::string& failure() const { return m_failure; }

    // While it lives, DISPLAY names display `index` (what opens a display then opens that one).
    class Shown {
    public:
        Shown(const VirtualDisplays& displays, size_t index);
        ~Shown();
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;

    private:
        std::string m_previous;
        bool m_hadPrevious;
    };

private:
    struct Server {
        pid_t pid { -1 };
        // Where it writes its display number once it takes connections.
        int ready { -1 };
        // Whose closing ends it.
        int life { -1 };
        std::string display;
    };
    std::vector<Server> m_servers;
    bool m_installed { true };
    std::string m_failure;
};

}
