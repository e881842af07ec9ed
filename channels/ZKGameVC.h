#pragma once

#include "channels/ChannelPageVC.h"

#include <memory>

class ZKGameVCDelegate;

// The ZK page of the Home tab on the channel page frame, in its least form: made with a plain
// init, with its delegate; its contents are still to be built.
class ZKGameVC : public ChannelPageVC {
public:
    UI_OBJECT(ZKGameVC, ChannelPageVC)

    void setZkDelegate(const std::shared_ptr<ZKGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<ZKGameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getAllData() { loadCurrentPage(); }

    int gameType() const override { return 2; }
    bool answersToMoreGame() const override { return false; }
    void reportScroll(double translationY) override;
    void reportScrollDidEndDecelerating() override;
    void reportScrollDidEndDragging() override;

private:
    std::weak_ptr<ZKGameVCDelegate> m_delegate;
};
