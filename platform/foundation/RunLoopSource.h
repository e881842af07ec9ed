#pragma once

namespace Fnd {

// Another event loop driven by the run loop (GLib's main context). Main thread only.
class RunLoopSource {
public:
    virtual ~RunLoopSource() = default;
    // Once a turn: runs what the other loop has ready. Returns whether anything ran.
    virtual bool dispatch() = 0;
    // Before the run loop waits: arranges for a wake-up when the other loop has work and
    // returns the longest wait it allows in seconds (negative: no limit of its own).
    virtual double prepareToWait() = 0;
    // After the wait: stops watching and runs what became ready meanwhile.
    virtual void finishWait() = 0;
};

}
