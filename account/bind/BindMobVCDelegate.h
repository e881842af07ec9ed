#pragma once

// What the mobile binding screen tells its opener after a bind or unbind. Optional: the
// default does nothing, as a delegate that does not implement it.
class BindMobVCDelegate {
public:
    virtual ~BindMobVCDelegate() = default;
    virtual void bindSuccess() { }
};
