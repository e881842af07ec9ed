#pragma once

#include "community/WriteCommentVCDelegate.h"
#include "core/screens/BaseVC.h"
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
class BTGameDetailVC : public BaseVC,
                       public UI::ScrollViewDelegate,
                       public BTWelfareTableViewDelegate,
                       public BTActScrollDelegate,
                       public BTGiftScrollDelegate,
                       public WriteCommentVCDelegate {
public:
    UI_OBJECT(BTGameDetailVC, BaseVC)

    ~BTGameDetailVC() override;

    // Set by the opener before the page shows. The game id is the text "(null)" when a jump
    // carried none.
    Fnd::Str gameid;
    void setGameid(const Fnd::Str& value) { gameid = value; }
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
    void to_gameWelfare1();
    void to_gameAct1();
    void to_gameGift1();
    void to_gameWelfare();
    void to_gameAct();
    void to_gameGift();
    // Styles the tab titles for the selected tab (1 welfare, 2 activity, 3 gifts).
    void updateBtnView(int selected);
    // "活动(%@)" / "礼包(%@)" with a count of at least 1, else the bare word.
    static Fnd::Str tabTitle(const char* word, const Fnd::Str& count);

    void scrollViewDidScroll(UI::ScrollView&) override;
    void scrollViewDidEndDecelerating(UI::ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(UI::ScrollView&) override;

    // Collect, comment, vouchers, share, video.
    void gameCollect();
    void collectGame(int type);
    void cancelCollectGame();
    void to_writeComment();
    void publishSuccess() override;
    void toCoupon();
    void to_share();
    void setupPlayer();
    void to_ask();
    // The reply bar for a comment of the welfare tab's list, at its row.
    void addReplyView(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index);

    // What the tab views ask of the page.
    void gameWelfareScroll_toIntroduceDiscount() override;
    void gameWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) override;
    void gameWelfareScroll_toGameVochers(const std::shared_ptr<GameModel>& game) override;
    void gameWelfareScroll_toTrialDetail(const Fnd::Json& trialInfo) override;
    void btWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) override;
    void btWelfareScroll_toLogin() override;
    void btWelfareScroll_toMyGift() override;
    void btWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>& gift) override;
    void btWelfareScroll_toGameReplyVC() override;
    void btWelfareScroll_toServiceVC() override;
    void btWelfareScroll_toApplyRebate() override;
    void gameDetailCommentTable_toLogin() override;
    void gameDetailCommentTable_toCommentIncome(const std::shared_ptr<CommentModel>& comment, std::int32_t type) override;
    void gameDetailCommentTable_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move) override;
    void gameDetailCommentTable_addComment(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index) override;

    // The bottom bar.
    void addDownView();
    void downGame();
    void vipDownGame();
    void installGame();
    void installPersonalGame();
    void getPersonalUrl(const Fnd::Json& userInfo);
    void vipDownClickTimerAdd();
    void vipDownClickTimerRemove();
    // The personal-sign install address with the user's uid and token, when the address may
    // carry them (https on a platform host, somebody logged in); the address unchanged otherwise.
    static std::string personalSignAddress(const std::string& link);

    // Reservation.
    void reserveGame();
    void addSuccessTipView(const Fnd::Str& couponName);
    void closeSuccessTipView();
    void addCancelTipView(const Fnd::Str& gameId);
    void closeCancelTipView();
    void cancelTipClick();

    std::shared_ptr<GameModel> gameModel;
    bool m_isHaveVideo { false };
    Fnd::Str m_actNumStr;
    Fnd::Str m_giftNumStr;
    std::int64_t m_endTime { 0 };
    bool m_isUserVip { false };
    bool m_isGameSign { true };
    bool m_isVipDownClick { true };

    std::shared_ptr<NavView> navView;
    std::shared_ptr<BaseScrollView> mainScroll;
    std::shared_ptr<UI::ScrollView> subMainScroll;
    std::shared_ptr<GameHeadView> headView;
    std::shared_ptr<UI::View> m_flashDiscountView;
    std::shared_ptr<UI::Label> m_commendLimitedTitle;
    std::shared_ptr<UI::Button> m_couponBtnView;
    std::shared_ptr<UI::Label> m_couponNewLab;
    std::shared_ptr<UI::View> m_gameOpenServerView;
    std::shared_ptr<BTWelfareTableView> m_welfareTableView;
    std::shared_ptr<BTActScroll> actScrollView;
    std::shared_ptr<BTGiftScroll> giftScrollView;
    std::shared_ptr<SendReplyView> sendReplyView;
    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::Button> gameWelfareBtn;
    std::shared_ptr<UI::Button> gameActBtn;
    std::shared_ptr<UI::Button> gameGiftBtn;
    std::shared_ptr<UI::View> orangeLine;
    std::shared_ptr<UI::ImageView> containerView;
    std::shared_ptr<ZFCustomControlView> controlView;
    std::shared_ptr<Svc::VideoPlayerController> player;
    std::shared_ptr<UI::Button> videoPlayBtn;

    std::shared_ptr<UI::View> downView;
    std::shared_ptr<UI::Button> downBtn;
    std::shared_ptr<UI::Button> vipDownBtn;
    std::shared_ptr<UI::Button> writebtn;
    std::shared_ptr<UI::Button> collectBtn;
    std::shared_ptr<UI::ImageView> collectImg;
    std::shared_ptr<UI::Label> collectLab;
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

private:
    void handleInfo(const Fnd::Json& reply);
    void keepWayOut();
    std::string coverURL() const;
    void addVideoArea(double& top);
    void addFlashStrip(double& top);
    void addVoucherBar(double& top);
    void addTabBar(double top);
    void layoutTabs();
    void activateTab(int index);
    void pushScreen(const std::shared_ptr<UI::ViewController>& screen);
    // The login gate: true with somebody logged in; otherwise the login flow opens.
    bool passesLoginGate();
    void setCollected(bool collected);
    void sendCollect(bool collect, int type);
    void sendReserve(const Fnd::Str& id, bool cancelling);
    void handleReserveReply(const Fnd::Json& reply, bool cancelling);
    void setReserveButton(bool reserved);
    void observeNotifications();
    void stopCountDown();

    std::shared_ptr<Fnd::Timer> m_timer;
    bool m_built { false };
};
