#pragma once

#include "channels/ChannelPageVC.h"

#include <memory>

class BTGameVCDelegate;

// The BT page of the Home tab, in the least form its host needs: made with a plain init, with
// its delegate.
class BTGameVC : public ChannelPageVC {
public:
    UI_OBJECT(BTGameVC, ChannelPageVC)

    void setBtDelegate(const std::shared_ptr<BTGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<BTGameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getAllData() { countLoad(); }

private:
    std::weak_ptr<BTGameVCDelegate> m_delegate;
};
