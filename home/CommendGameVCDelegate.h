#pragma once

// What the recommend page tells its host as its list scrolls: the finger's vertical movement since the
// drag began (negative while the list moves down), and the ends of a drag and of a deceleration.
// Every callback is optional.
class CommendGameVCDelegate {
public:
    virtual ~CommendGameVCDelegate() = default;
    virtual void commendScroll(double /* offsetY */) { }
    virtual void commendScrollDidEndDecelerating() { }
    virtual void commendScrollDidEndDragging() { }
};
