#pragma once

// Told that the server accepted a rebate feedback.
class ApplyCheckViewDelegate {
public:
    virtual ~ApplyCheckViewDelegate() = default;
    virtual void applyCheckSuccess() { }
};
