#pragma once

#include "gamedetail/tabs/WelfareScrollDelegate.h"

#include <memory>

class GameModel;
class GiftModel;

// The host of the per-type pages' welfare tab (GameWelfareScroll): every tap of the tab.
// Like the rest of the family, an operation the host does not override does nothing.
class GameWelfareScrollDelegate : public virtual WelfareScrollDelegate {
public:
    // Declared; the tab never sends it.
    virtual void gameWelfareScroll_toApplyPrize(const Fnd::Json&) { }
    virtual void gameWelfareScroll_toLogin() { }
    virtual void gameWelfareScroll_toBindMobile() { }
    // The tab's game.
    virtual void gameWelfareScroll_toMyGift(const std::shared_ptr<GameModel>&) { }
    virtual void gameWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>&) { }
    // A recommended game was tapped.
    virtual void gameWelfareScroll_toGameDetail(const std::shared_ptr<GameModel>&) { }
    virtual void gameWelfareScroll_openVideo(const std::shared_ptr<GameModel>&) { }
};
