/*
 * Shows a membership trial page: a grid of eight benefits, each with a detail pop-up, and a button
 * that requests the trial. viewDidLoad copies the benefit table into the page's arrays, then
 * builds the grid and the trial section below it, and each step relies on the one before. A grid
 * tap travels by button tag to showInfoView, whose overlay stays until closeInfoView drops it. The
 * trial button leads through toPay and getUserVipTester to trialReply, which either shows the
 * reply's message or closes the page and puts the success view on the screen left behind.
 */
#include "vip/VipTrialVC.h"

#include "api/facades/UserApi.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "screenparts/cards/VipCardParts.h"
#include "screenparts/payment/VipSuccessView.h"

namespace {

// One row feeds both the grid and the pop-up, which use separate images for the same benefit.
struct TrialBenefit {
    const char* gridIcon;
    const char* popUpIcon;
    const char* title;
    const char* content;
};

// The last four come only with a paid membership.
constexpr TrialBenefit trialBenefits[VipTrialVC::benefitCount] = {
    { "vipSystem_1", "vipSystem_01", "会员标识", "头像VIP标识，个人中心，评论区专属会员头衔标识，炫酷皇冠头衔标识，突显高贵身份，会员等级越高，头衔越炫酷哦！" },
    { "vipSystem_2", "vipSystem_02", "靓丽昵称", "会员拥有专属红色昵称，告别千篇一律让自己与众不同。" },
    { "vipSystem_3", "vipSystem_03", "商城福利", "会员享有积分商城兑换次数加成,加2次。" },
    { "vipSystem_4", "vipSystem_04", "角色转移", "转移手续减免，会员玩家在APP出售小号，会员手续费从5%减少到3%。" },
    { "vipSystem_5", "vipSystem_05", "抽奖特权", "会员每天可免费抽取1次金币转盘，惊喜不断。" },
    { "vipSystem_6", "vipSystem_06", "签到加成", "会员签到享有积分加成，会员每天签到额外+5积分。" },
    { "vipSystem_7", "vipSystem_07", "每日代金券", "会员享有每日领取无门槛通用3元代金券（每日自动发放到会员账户，当天有效）。" },
    { "vipSystem_8", "vipSystem_08", "会员关怀",
        "会员在平台注册开始，每一个月15号都能收到平台亲切的关怀与礼物，礼物不定期更新（包含但不限于：代金券，积分，游戏周边，具体以发放实际情况为准）。" },
};
// How many entries at the end of the table addView1 covers with the paid-only badge: of eight
// benefits, indexes 4 to 7. Reordering the table changes which ones are marked.
constexpr int trialOnlyBenefits = 4;

}

void VipTrialVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(EditionParts::text("试用Zentho游戏PLUS会员"));
    // Has to come before addView1, which reads its titles from m_titleArray.
    for (int i = 0; i < benefitCount; ++i) {
        m_imgNameArray[i] = trialBenefits[i].popUpIcon;
        m_titleArray[i] = trialBenefits[i].title;
        m_contentArray[i] = trialBenefits[i].content;
    }
    auto& screen = UI::Screen::main();
    // Leaves room for the status bar and a 44-point navigation bar: with a status bar of 20 the
    // content starts at 64.
    const double top = screen.statusBarHeight() + 44;
    m_scrollView = UI::ScrollView::make({ 0, top, screen.width(), screen.height() - top });
    m_scrollView->setBackgroundColor(Gfx::Color::whiteColor());
    view()->addSubview(m_scrollView);
    addView1();
    addView2();
    // The lower edge of the trial section ends the scrollable area, so this must follow addView2.
    m_scrollView->setContentSize({ screen.width(), m_view2->frame().maxY() });
}

void VipTrialVC::addView1()
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    m_view1 = UI::View::make({ 0, 0, W, E::s(228) });
    m_view1->setBackgroundColor(Gfx::Color::rgb(0xF5F5F5));
    m_scrollView->addSubview(m_view1);
    m_view1->addSubview(E::label({ E::s(16), E::s(5), W - 110, E::s(45) }, "尊享八大权益", Gfx::Font::boldSystem(E::s(18)), 0x222222));

    std::weak_ptr<VipTrialVC> weak = sharedAs<VipTrialVC>();
    const double w = E::s(50);
    const double h = E::s(91);
    for (int i = 0; i < benefitCount; ++i) {
        // Four benefits to a row: i = 5 gives column 1 of the second row, counting columns from 0.
        const double x = E::s(16) + (i % 4) * (w + E::s(47.5));
        const double y = E::s(50) + (i / 4) * h;
        auto button = UI::Button::make({ x, y, w, h });
        button->setTag(firstBenefitTag + i);
        // The button owns its action, so a strong reference to itself in there would keep it alive
        // for good.
        std::weak_ptr<UI::Button> weakButton = button;
        button->addAction([weak, weakButton] {
            auto self = weak.lock();
            auto tapped = weakButton.lock();
            if (self && tapped)
                self->showInfoView(*tapped);
        },
            UI::ControlEventTouchUpInside);
        auto background = UI::ImageView::make(Gfx::Rect { 0, 0, w, w });
        background->setImage(UI::Image::named("vipSystem_1bg"));
        button->addSubview(background);
        auto icon = UI::ImageView::make(Gfx::Rect { 0, 0, w, w });
        icon->setImage(UI::Image::named(trialBenefits[i].gridIcon));
        button->addSubview(icon);
        button->addSubview(E::label({ 0, w, w, E::s(26) }, m_titleArray[i], Gfx::Font::system(E::s(12)), 0x333333, Gfx::TextAlignment::Center));
        // The badge has the icon's size and is added after it, so it dims the picture but leaves
        // the title below readable. Half its width as corner radius makes it a circle.
        if (i >= benefitCount - trialOnlyBenefits) {
            auto badge = E::label({ 0, 0, w, w }, "正式开通享", Gfx::Font::system(E::s(9)), 0xFFFFFF, Gfx::TextAlignment::Center);
            badge->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));
            badge->layer().setCornerRadius(w / 2);
            badge->setClipsToBounds(true);
            button->addSubview(badge);
        }
        m_view1->addSubview(button);
        m_benefitButtons[i] = button;
    }
}

void VipTrialVC::addView2()
{
    using E = EditionParts;
    const double W = UI::Screen::main().width();
    m_view2 = UI::View::make({ 0, m_view1->frame().maxY(), W, E::s(294) });
    m_view2->setBackgroundColor(Gfx::Color::whiteColor());
    m_scrollView->addSubview(m_view2);
    std::weak_ptr<VipTrialVC> weak = sharedAs<VipTrialVC>();
    // The icon, heading and hints below are all placed from this bar's lower edge, so moving it
    // shifts them along.
    const Gfx::Rect bar { E::s(16), E::s(30), W - E::s(32), E::s(44) };
    m_trialButton = VipCardParts::goldBar(*m_view2, bar, "立即试用", weak, [weak] {
        if (auto self = weak.lock())
            self->toPay();
    });
    auto icon = UI::ImageView::make(Gfx::Rect { E::s(16), bar.maxY() + E::s(25), E::s(24), E::s(24) });
    icon->setImage(UI::Image::named("vipSystem_icon2"));
    m_view2->addSubview(icon);
    m_view2->addSubview(E::label({ icon->frame().maxX() + E::s(9), bar.maxY() + E::s(15), W - 110, E::s(45) }, "温馨提示",
        Gfx::Font::boldSystem(E::s(18)), 0x222222));
    auto tip = E::label({ E::s(16), bar.maxY() + E::s(60), W - E::s(32), E::s(80) },
        "1、试体验用户仅享受会员标识，靓丽昵称，商城福利，角色转移。\n2、每个用户可试用一次7天PLUS会员。\n3、本活动解释权归属Zentho游戏所有。",
        Gfx::Font::system(E::s(13)), 0x333333);
    tip->setNumberOfLines(0);
    m_view2->addSubview(tip);
}

void VipTrialVC::showInfoView(const UI::Button& sender)
{
    using E = EditionParts;
    // Tags run from 9001 to 9008, so 9003 gives index 2. The range check guards the array reads
    // further down.
    const auto i = sender.tag() - firstBenefitTag;
    if (i < 0 || i >= benefitCount)
        return;
    auto navigation = navigationController();
    if (!navigation)
        return;
    std::weak_ptr<VipTrialVC> weak = sharedAs<VipTrialVC>();
    auto close = [weak] {
        if (auto self = weak.lock())
            self->closeInfoView();
    };
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    m_infoView = UI::View::make(view()->frame());
    m_infoView->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.6));
    // This full-size button goes in first, so the card and the close button lie above it and a tap
    // beside them closes the pop-up.
    m_infoView->addSubview(E::button(m_infoView->bounds(), weak, close));

    // Half of the height of 192 is 96, which centres the card vertically.
    const Gfx::Rect cardFrame { 52, H / 2 - 96, W - 104, 192 };
    auto card = UI::ImageView::make(cardFrame);
    card->setImage(UI::Image::named("vipSystem_infoViewBg"));
    auto icon = UI::ImageView::make(Gfx::Rect { cardFrame.width() / 2 - 25, 14.5, 50, 50 });
    icon->setImage(UI::Image::named(m_imgNameArray[i]));
    card->addSubview(icon);
    card->addSubview(E::label({ 0, 70, cardFrame.width(), 21 }, m_titleArray[i], Gfx::Font::boldSystem(15), 0x222222, Gfx::TextAlignment::Center));
    auto content = E::label({ 16, 91, cardFrame.width() - 32, 91 }, m_contentArray[i], Gfx::Font::system(13), 0x333333);
    content->setNumberOfLines(0);
    card->addSubview(content);
    m_infoView->addSubview(card);

    auto closeButton = E::button({ cardFrame.maxX(), cardFrame.y() - 38, 18, 18 }, weak, close);
    closeButton->setImage(UI::Image::named("usergohome_img4"));
    m_infoView->addSubview(closeButton);
    // On the navigation controller's view the overlay can cover the navigation bar as well, which
    // is why nothing is shown without one.
    navigation->view()->addSubview(m_infoView);
}

void VipTrialVC::closeInfoView()
{
    if (!m_infoView)
        return;
    m_infoView->setHidden(true);
    m_infoView->removeFromSuperview();
    // Makes infoView() null again, so a repeated close request returns at the check above.
    m_infoView.reset();
}

void VipTrialVC::toPay() { getUserVipTester(); }

void VipTrialVC::getUserVipTester()
{
    auto self = sharedAs<VipTrialVC>();
    std::weak_ptr<VipTrialVC> weak = self;
    // The reply callback holds the page strongly: trialReply still uses members after back(), and
    // a page the user has already left still handles its result. The second callback holds it
    // weakly and goes to login only if the page still exists.
    UserApi::userVipTester([self](const Fnd::Json& reply) { self->trialReply(reply); },
        [weak](const Fnd::Json&) {
            if (auto page = weak.lock())
                page->to_login();
        },
        [](const HTTPError&) { });
}

void VipTrialVC::trialReply(const Fnd::Json& reply)
{
    // Any state other than "ok" keeps the page open, so the trial can be requested again.
    if (ToolClass::dataChangeString(reply["state"]) != "ok") {
        ToolClass::showMessage(EditionParts::text(ToolClass::dataChangeString(reply["msg"])));
        return;
    }
    // Presented, the page's navigation controller leaves with it: the pop-up goes on the screen
    // that stays, taken before the page closes.
    std::shared_ptr<UI::View> host;
    if (backFlag == "1") {
        if (auto presenter = presentingViewController())
            host = presenter->view();
    } else if (auto navigation = navigationController()) {
        host = navigation->view();
    }
    // Read before back(), so that the success view gets the frame the page had while it was open.
    const Gfx::Rect frame = view()->frame();
    back();
    auto success = VipSuccessView::make(frame);
    success->setVipState(1);
    // With no host the success view isn't attached, yet getTrialVipsuccess still runs.
    if (host)
        host->addSubview(success);
    if (getTrialVipsuccess)
        getTrialVipsuccess();
}
