#pragma once

namespace UI {

class AlertView;

// What an old-style alert tells its delegate (held weakly): the index of the button tapped
// (the cancel button is 0 when there is one, the other buttons follow in order).
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView&, int /*buttonIndex*/) { }
};

}
