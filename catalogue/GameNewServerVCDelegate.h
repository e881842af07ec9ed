#pragma once

// What the new-server page's owner (the discover page) could hear of its list's scrolling. The
// page holds it but reports nothing.
class GameNewServerVCDelegate {
public:
    virtual ~GameNewServerVCDelegate() = default;

    virtual void btScroll(double offsetY) = 0;
    virtual void btScrollDidEndDecelerating() = 0;
    virtual void btScrollDidEndDragging() = 0;
};
