#pragma once

#include "channels/ChannelPageVC.h"

#include <memory>

class H5GameVCDelegate;

// The H5 page of the Home tab on the channel page frame, in its least form: made with a plain
// init, with its delegate; its contents are still to be built.
class H5GameVC : public ChannelPageVC {
public:
    UI_OBJECT(H5GameVC, ChannelPageVC)

    void setH5Delegate(const std::shared_ptr<H5GameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<H5GameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getH5AllData() { loadCurrentPage(); }

    int gameType() const override { return 3; }
    Fnd::Str videoHomeIndex() const override { return Fnd::Str("h5"); }
    void reportScroll(double translationY) override;
    void reportScrollDidEndDecelerating() override;
    void reportScrollDidEndDragging() override;

private:
    std::weak_ptr<H5GameVCDelegate> m_delegate;
};
