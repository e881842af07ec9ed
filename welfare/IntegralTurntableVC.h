#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/render/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace Fnd {
class Timer;
}

namespace UI {
class Animation;
class Button;
class ImageView;
class Label;
class ScrollView;
class View;
}

// The points lucky wheel "积分转盘": 10 points a spin of an eight-sector wheel whose drawn
// sector comes to rest under the pointer, then the result pop-up on the navigation container's
// view; a ticker of other users' wins, the user's points and the rules; "中奖记录" opens the
// user's prize records. The pointer takes no taps while a draw request is under way or the
// wheel turns; the ticker's timer stops when the page leaves its navigation stack.
class IntegralTurntableVC : public BaseVC {
public:
    UI_OBJECT(IntegralTurntableVC, BaseVC)

    // The price of one draw, in points.
    static constexpr int drawPrice = 10;
    // The ticker flips to the next winner this often (seconds).
    static constexpr double tickerInterval = 3.3;
    // Sector n (1 to 8, clockwise from the top) rests under the pointer at this angle.
    static double restAngle(int rewardId);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didMoveToParentViewController(UI::ViewController* parent) override;
    void dealloc() override;

    void getCommunityLotteryPage();
    void initUI();
    void getCommunityLotteryDo();
    // The draw reply: "ok" spins to its "reward_id" and refreshes the user, anything else
    // shows "no_number".
    void drawReply(const Fnd::Json& reply);
    void beginRotationClick();
    void animationDidStart();
    void animationDidStop(bool finished);
    void getUserInfo();
    void showRecordView();
    // The result pop-up (types "integral", "coupon", "vip", "thanks", "no_integral",
    // "no_number"); an empty or "(null)" type shows nothing.
    void showRecordPop(const Fnd::Json& type);
    void closeRecordPop();

    // The winners ticker.
    void initActView();
    void showActView();
    void timerSender();
    void resetActViewContent();
    void deleteActViewAnimate();
    void actViewAnimateStop();
    void actViewAnimateContinue();

    const std::string& m_reward_id_old() const { return m_rewardIdOld; }
    const std::shared_ptr<UI::ImageView>& turntableImg() const { return m_turntableImg; }
    const std::shared_ptr<UI::Button>& turntableBtn() const { return m_turntableBtn; }
    const std::shared_ptr<UI::Label>& userPointLabel() const { return m_userPointLabel; }
    const std::shared_ptr<UI::View>& recordPopBgView() const { return m_recordPopBgView; }
    const std::shared_ptr<UI::View>& otherUserView() const { return m_otherUserView; }
    const std::shared_ptr<UI::Label>& otherUserLabel(int line) const { return line == 1 ? m_otherUserLabel1 : m_otherUserLabel2; }
    const std::shared_ptr<UI::View>& otherUserLine(int line) const { return line == 1 ? m_otherUserView1 : m_otherUserView2; }
    const std::shared_ptr<Fnd::Timer>& actTimer() const { return m_actTimer; }
    const std::shared_ptr<UI::ScrollView>& mainScroll() const { return m_mainScroll; }

private:
    void pageReply(const Fnd::Json& reply);
    void userInfoReply(const Fnd::Json& reply);
    void setPointerActive(bool active);
    void addTicker(double W);
    void addUserBox(double W, double top);
    std::string winnerLine(std::size_t index) const;

    std::string m_lottery_pic_url;
    std::string m_user_blance;
    std::vector<Fnd::Json> m_otherUser_arr;
    std::string m_rewardIdOld { "0" };
    std::string m_reward_id;
    Fnd::Json m_type;
    std::string m_amount;
    Gfx::AffineTransform m_oldRotatePointView;
    std::shared_ptr<UI::Animation> m_animationPoint;
    bool m_drawInFlight { false };

    std::shared_ptr<UI::ScrollView> m_mainScroll;
    std::shared_ptr<UI::ImageView> m_turntableImg;
    std::shared_ptr<UI::Button> m_turntableBtn;
    std::shared_ptr<UI::Label> m_userPointLabel;
    std::shared_ptr<UI::View> m_recordPopBgView;
    std::shared_ptr<UI::View> m_otherUserView;
    std::shared_ptr<UI::View> m_otherUserView1;
    std::shared_ptr<UI::View> m_otherUserView2;
    std::shared_ptr<UI::Label> m_otherUserLabel1;
    std::shared_ptr<UI::Label> m_otherUserLabel2;
    std::shared_ptr<Fnd::Timer> m_actTimer;
    int m_actViewShowState { 0 };
    bool m_isActOk { false };
};
