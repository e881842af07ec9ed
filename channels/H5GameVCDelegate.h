#pragma once

// What the H5 page tells its host as its list scrolls: the finger's vertical movement since the
// drag began (negative while the list moves down), and the ends of a drag and of a deceleration.
// Every callback is optional.
class H5GameVCDelegate {
public:
    virtual ~H5GameVCDelegate() = default;
    virtual void h5Scroll(double /* offsetY */) { }
    virtual void h5ScrollDidEndDecelerating() { }
    virtual void h5ScrollDidEndDragging() { }
};
