#pragma once

namespace Fnd {
class Environment;
}

// The danmaku clock: one value for the process, shared by every short-video page. Each read
// by the lanes adds 0.1.
class DanmakuClock {
public:
    explicit DanmakuClock(Fnd::Environment&) { }

    static DanmakuClock& current();
    double advance() { return m_value += 0.1; }
    double value() const { return m_value; }

private:
    double m_value { 0 };
};
