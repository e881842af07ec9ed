#pragma once

// What the discount page tells its host as its list scrolls: the finger's vertical movement since the
// drag began (negative while the list moves down), and the ends of a drag and of a deceleration.
// Every callback is optional.
class ZKGameVCDelegate {
public:
    virtual ~ZKGameVCDelegate() = default;
    virtual void zkScroll(double /* offsetY */) { }
    virtual void zkScrollDidEndDecelerating() { }
    virtual void zkScrollDidEndDragging() { }
};
