#pragma once

#include "channels/ChannelPageVC.h"

#include <memory>

class H5GameVCDelegate;

// The H5 page of the Home tab, in the least form its host needs: made with a plain init, with
// its delegate.
class H5GameVC : public ChannelPageVC {
public:
    UI_OBJECT(H5GameVC, ChannelPageVC)

    void setH5Delegate(const std::shared_ptr<H5GameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<H5GameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getH5AllData() { countLoad(); }

private:
    std::weak_ptr<H5GameVCDelegate> m_delegate;
};
