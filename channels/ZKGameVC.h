#pragma once

#include "channels/ChannelPageVC.h"

#include <memory>

class ZKGameVCDelegate;

// The discount page of the Home tab, in the least form its host needs: made with a plain init, with
// its delegate.
class ZKGameVC : public ChannelPageVC {
public:
    UI_OBJECT(ZKGameVC, ChannelPageVC)

    void setZkDelegate(const std::shared_ptr<ZKGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<ZKGameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getAllData() { countLoad(); }

private:
    std::weak_ptr<ZKGameVCDelegate> m_delegate;
};
