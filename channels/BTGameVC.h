#pragma once

#include "channels/ChannelPageVC.h"

#include <memory>

class BTGameVCDelegate;

// The BT page of the Home tab on the channel page frame, in its least form: made with a plain
// init, with its delegate; its contents are still to be built.
class BTGameVC : public ChannelPageVC {
public:
    UI_OBJECT(BTGameVC, ChannelPageVC)

    void setBtDelegate(const std::shared_ptr<BTGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<BTGameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getAllData() { loadCurrentPage(); }

    int gameType() const override { return 1; }
    Fnd::Str firstPageOrder() const override { return Fnd::Str(""); }
    Fnd::Str videoHomeIndex() const override { return Fnd::Str("bt"); }
    void reportScroll(double translationY) override;
    void reportScrollDidEndDecelerating() override;
    void reportScrollDidEndDragging() override;

private:
    std::weak_ptr<BTGameVCDelegate> m_delegate;
};
