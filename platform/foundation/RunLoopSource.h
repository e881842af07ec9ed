#pragma once

#include <span>
#include <vector>

#include <poll.h>

namespace Fnd {

// Another event loop driven by the run loop (GLib's main context). Main thread only.
class RunLoopSource {
public:
    virtual ~RunLoopSource() = default;
    // Once a turn: runs what the other loop has ready. Returns whether anything ran.
    virtual bool dispatch() = 0;
    // Before the run loop waits: appends the descriptors the other loop waits on to
    // `descriptors` (the run loop's wait polls them) and returns the longest wait it allows in
    // seconds (negative: no limit of its own).
    virtual double prepareToWait(std::vector<pollfd>& descriptors) = 0;
    // After the wait: `descriptors` are the ones this source appended, with what the wait saw;
    // runs what became ready meanwhile.
    virtual void finishWait(std::span<const pollfd> descriptors) = 0;
};

}
