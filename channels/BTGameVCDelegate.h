#pragma once

// What the BT page tells its host as its list scrolls: the finger's vertical movement since the
// drag began (negative while the list moves down), and the ends of a drag and of a deceleration.
// Every callback is optional.
class BTGameVCDelegate {
public:
    virtual ~BTGameVCDelegate() = default;
    virtual void btScroll(double /* offsetY */) { }
    virtual void btScrollDidEndDecelerating() { }
    virtual void btScrollDidEndDragging() { }
};
