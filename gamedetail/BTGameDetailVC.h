#pragma once

#include "gamedetail/DetailPageVC.h"
#include "gamedetail/gifts/BTGiftScrollDelegate.h"
#include "gamedetail/tabs/BTActScrollDelegate.h"
#include "gamedetail/tabs/BTWelfareTableViewDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class BaseScrollView;
class BTActScroll;
class BTGiftScroll;
class BTWelfareTableView;
class SendReplyView;
class DownPersonalView;
class GameHeadView;
class GameModel;
class NavView;
class ZFCustomControlView;

namespace Fnd {
class Timer;
}

namespace Svc {
class VideoPlayerController;
}

namespace UI {
class Button;
class ImageView;
class Label;
class View;
class WebView;
}

// The game detail page, one page for the three game types: it loads the game ("gameinfo") by
// `gameid` and builds, inside one vertically scrolling area, the video preview (under a
// see-through bar) or an opaque bar, the header, the limited-time strip with its count-down,
// the voucher bar, the open-server view and the tab bar over a pager of the welfare, activity
// and gift tabs; the outer area and the tab lists scroll as one surface. The bottom bar
// downloads, installs, plays, collects or reserves the game.
class BTGameDetailVC : public DetailPageVC,
                       public BTWelfareTableViewDelegate,
                       public BTActScrollDelegate,
                       public BTGiftScrollDelegate {
public:
    UI_OBJECT(BTGameDetailVC, DetailPageVC)

    ~BTGameDetailVC() override;

    // The game id (set by the opener) is the text "(null)" when a jump carried none.
    // "card" opens the gift tab, "activity" the activity tab, anything else the welfare tab.
    Fnd::Str showBtnType;
    void setShowBtnType(const Fnd::Str& value) { showBtnType = value; }
    // "0" not reserved, "1" reserved (the reservation layout of the bottom bar); set by the
    // reservation lists. Empty, "(null)" or "10": the download layout.
    Fnd::Str reserveState;
    void setReserveState(const Fnd::Str& value) { reserveState = value; }
    // Called with the game id after each confirmed reservation change.
    std::function<void(const Fnd::Str& gameid)> reserveChange;
    void setReserveChange(std::function<void(const Fnd::Str&)> block) { reserveChange = std::move(block); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dealloc() override;
    // Landscape while the player is full screen, else portrait.
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const { return false; }

    // Load and layout.
    void getInfo();
    void initBarManager();
    void initSubview();
    // The count-down text for d seconds left; "" below the strip's rules is never asked.
    static Fnd::Str countDownText(std::int64_t secondsLeft);
    void timerRun();
    // Whether the record gets the limited-time strip.
    static bool showsFlashStrip(const GameModel& game);
    // Whether the record's voucher amount gives the bar its content.
    static bool hasVoucherContent(const GameModel& game);

    // Tabs: the taps scroll the pager; activation restyles the titles and moves the indicator.
    void to_gameWelfare1() { scrollToPage(0); }
    void to_gameAct1() { scrollToPage(1); }
    void to_gameGift1() { scrollToPage(2); }
    void to_gameWelfare() { activateTab(0); }
    void to_gameAct() { activateTab(1); }
    void to_gameGift() { activateTab(2); }
    // Styles the tab titles for the selected tab (1 welfare, 2 activity, 3 gifts).
    void updateBtnView(int selected);
    // "活动(%@)" / "礼包(%@)" with a count of at least 1, else the bare word.
    static Fnd::Str tabTitle(const char* word, const Fnd::Str& count);

    void scrollViewDidScroll(UI::ScrollView&) override;

    // Comment, vouchers, share, video.
    void publishSuccess() override;
    void toCoupon();
    void to_share();
    void setupPlayer();

    // What the tab views ask of the page.
    void btWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) override;
    void btWelfareScroll_toLogin() override;
    void btWelfareScroll_toMyGift() override;
    void btWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>& gift) override;
    void btWelfareScroll_toGameReplyVC() override;
    void btWelfareScroll_toServiceVC() override;
    void btWelfareScroll_toApplyRebate() override;

    // The bottom bar.
    void addDownView();
    void downGame();
    void vipDownGame();
    void installGame();
    void installPersonalGame();
    void getPersonalUrl(const Fnd::Json& userInfo);
    void vipDownClickTimerAdd();
    void vipDownClickTimerRemove();

    // Reservation.
    void reserveGame();
    void addSuccessTipView(const Fnd::Str& couponName);
    void closeSuccessTipView();
    void addCancelTipView(const Fnd::Str& gameId);
    void closeCancelTipView();
    void cancelTipClick();

    bool m_isHaveVideo { false };
    Fnd::Str m_actNumStr;
    Fnd::Str m_giftNumStr;
    std::int64_t m_endTime { 0 };
    bool m_isUserVip { false };
    bool m_isGameSign { true };
    bool m_isVipDownClick { true };

    std::shared_ptr<UI::View> m_flashDiscountView;
    std::shared_ptr<UI::Label> m_commendLimitedTitle;
    std::shared_ptr<UI::Button> m_couponBtnView;
    std::shared_ptr<UI::Label> m_couponNewLab;
    std::shared_ptr<UI::View> m_gameOpenServerView;
    std::shared_ptr<BTWelfareTableView> m_welfareTableView;
    std::shared_ptr<BTActScroll> actScrollView;
    std::shared_ptr<BTGiftScroll> giftScrollView;
    std::shared_ptr<UI::Button> gameWelfareBtn;
    std::shared_ptr<UI::Button> gameActBtn;
    std::shared_ptr<UI::Button> gameGiftBtn;
    std::shared_ptr<UI::ImageView> containerView;
    std::shared_ptr<ZFCustomControlView> controlView;
    std::shared_ptr<Svc::VideoPlayerController> player;
    std::shared_ptr<UI::Button> videoPlayBtn;

    std::shared_ptr<UI::Button> vipDownBtn;
    std::shared_ptr<DownPersonalView> m_downPersonalView;
    std::shared_ptr<Fnd::Timer> m_vipDownClickTimer;
    // The last hidden web view that loaded an install link.
    std::shared_ptr<UI::WebView> installWebView;

    std::shared_ptr<UI::View> m_SuccessTipView;
    std::shared_ptr<UI::View> m_cancelTipView;
    std::shared_ptr<UI::Button> m_cancelConfirmBtn;
    // A reservation request is in flight: further taps are ignored.
    bool m_reserving { false };

    double dockOffset() const;
    double pagerHeight() const;

protected:
    void activateTab(int index) override;
    void replyPosted(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index) override;

    void infoArrived(const Fnd::Json& reply) override;
    void infoNotLoaded() override;

private:
    void keepWayOut();
    std::string coverURL() const;
    void addVideoArea(double& top);
    // The cover picture with its play icon over the video area (made once); a tap builds the
    // player.
    void showVideoCover();
    void addFlashStrip(double& top);
    void addVoucherBar(double& top);
    void addTabBar(double top);
    void layoutTabs();
    void sendReserve(const Fnd::Str& id, bool cancelling);
    void handleReserveReply(const Fnd::Json& reply, bool cancelling);
    void setReserveButton(bool reserved);
    void observeNotifications();
    void stopCountDown();

    std::shared_ptr<Fnd::Timer> m_timer;
    bool m_built { false };
};
