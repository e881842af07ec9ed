/*
 * Builds the cancellation's conditions page once the user-information request has succeeded, so
 * until then the screen shows only what viewDidLoad set up. Control runs from viewDidLoad to
 * getUserInfo, and from its "ok" reply to initSubview1, which lays out the heading, the
 * conditions, the agreement row and the next button from top to bottom. The agreement flag and its
 * picture are changed together, and submit reads only the flag. The buttons reach the screen
 * through a weak pointer, while the pending request holds it strongly.
 */
#include "account/cancel/CancelAccountVC.h"

#include "account/cancel/CancelAccountAgreementVC.h"
#include "account/cancel/CancelAccountPage.h"
#include "account/cancel/CancelAccountPasswordVC.h"
#include "account/realname/AccountNoteLabel.h"
#include "account/realname/AntiAddictionPolicyVC.h"
#include "api/facades/UserApi.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

// The personal-information screen opens this screen by its class name.
UI_REGISTER_CLASS(CancelAccountVC)

void CancelAccountVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    CancelAccountPage::setUp(*this, "注销");
    getUserInfo();
}

void CancelAccountVC::getUserInfo()
{
    // The strong pointer keeps the screen alive until the request's callbacks are released, so a
    // late reply can still build the page or open the login.
    auto self = sharedAs<CancelAccountVC>();
    UserApi::getUserInfo(
        [self](const Fnd::Json& reply) {
            // Any state but "ok" shows the server's message and builds nothing; the page then has
            // no controls of its own.
            if (reply["state"].str() != "ok") {
                ToolClass::showMessage(ZMChineseConvert::languageAutoConvert(reply["msg"].str()));
                return;
            }
            if (reply["data"].isObject())
                self->initSubview1();
        },
        [self](const Fnd::Json&) { self->to_login(); }, [](const HTTPError&) { });
}

// Each block is placed from the bottom edge of the one above, so the order of the steps matters: a
// changed height moves everything below it.
void CancelAccountVC::initSubview1()
{
    auto& screen = UI::Screen::main();
    double W = screen.width();
    // The content starts below the status bar and a 44-high navigation bar: with a status bar of
    // 20, T is 64.
    double T = screen.statusBarHeight() + 44;
    double x = screen.fit(16);
    double width = W - screen.fit(32);
    auto dark = Gfx::Color::rgb(0x222222);
    auto grey = Gfx::Color::rgb(0x666666);
    std::weak_ptr<CancelAccountVC> weak = sharedAs<CancelAccountVC>();
    // Turns a member function into a button action that does nothing once the screen is gone.
    // Capturing the screen strongly would let its own buttons keep it alive.
    auto action = [weak](void (CancelAccountVC::*member)()) {
        return [weak, member] {
            if (auto target = weak.lock())
                ((*target).*member)();
        };
    };

    auto heading = UI::Label::make({ x, T + screen.fit(15), width, screen.fit(40) });
    heading->setNumberOfLines(0);
    heading->setFont(Gfx::Font::boldSystem(screen.fit(14)));
    heading->setTextColor(dark);
    heading->setText(ZMChineseConvert::languageAutoConvert("为保证您的账号安全，在您提交的注销申请生效前，须满足以下条件："));
    view()->addSubview(heading);

    // One line of the list: a title is bold and dark, an explanation is smaller and grey, and gap
    // is the unscaled distance to the line above.
    struct Condition {
        const char* text;
        bool title;
        double gap;
    };
    const Condition conditions[] = {
        { "1.账号财产已结清", true, 15 },
        { "没有资产，欠款，未结清的资金和虚拟权限本账号没有未完成或者存在争议的服务。", false, 5 },
        { "2.账号处于安全状态", true, 8 },
        { "最近7天内无绑定手机，修改手机号，无找回密码，修改密码等操作账号为正常使用中且1年内无任何账号被限制的记录。", false, 5 },
        { "3.账号虚拟权限解除", true, 8 },
        { "账号已解除与其他产品的绑定关系。", false, 5 },
    };
    // Running lower edge of the laid-out text. With T at 64 and a scale of 1, the heading ends at
    // 64 + 15 + 40 = 119, so the first title starts at 134; each later label starts its gap below
    // the real frame of the one before.
    double bottom = heading->frame().maxY();
    for (const auto& condition : conditions) {
        auto font = condition.title ? Gfx::Font::boldSystem(screen.fit(12)) : Gfx::Font::system(screen.fit(11));
        auto label = AccountNoteLabel::make(condition.text, font, condition.title ? dark : grey, x, bottom + screen.fit(condition.gap), width);
        view()->addSubview(label);
        bottom = label->frame().maxY();
    }

    auto row = UI::View::make({ screen.fit(90), bottom + screen.fit(20), width, screen.fit(50) });
    row->setBackgroundColor(Gfx::Color::clear());
    view()->addSubview(row);
    // The flag is reset beside the unticked picture so that both start out agreeing.
    m_choseState = false;
    m_choseStateImg = UI::ImageView::make({ 0, screen.fit(15), screen.fit(20), screen.fit(20) });
    m_choseStateImg->setImage(UI::Image::named("cancellation_img02"));
    row->addSubview(m_choseStateImg);
    // A clear button 40 wide over the 20-wide tick picture gives the finger a larger target; it is
    // added after the picture so that it lies on top.
    auto tick = UI::Button::make({ 0, 0, screen.fit(40), row->frame().height() });
    tick->setBackgroundColor(Gfx::Color::clear());
    tick->addTarget(weak, action(&CancelAccountVC::setChoseState), UI::ControlEventTouchUpInside);
    row->addSubview(tick);
    auto agreement = UI::Label::make({ m_choseStateImg->frame().maxX() + screen.fit(5), 0, screen.fit(190), screen.fit(50) });
    agreement->setNumberOfLines(0);
    agreement->setFont(Gfx::Font::system(screen.fit(13)));
    agreement->setTextColor(dark);
    agreement->setAttributedText(ToolClass::labelColor(
        ZMChineseConvert::languageAutoConvert("我已阅读并同意《注销协议》"), Gfx::Color::rgb(0x288DFF), 6, 7));
    row->addSubview(agreement);
    // The link is a clear button over part of the agreement text, starting right of the tick
    // button so that the two never compete for a tap. At a scale of 1 and a row width of 343 it
    // runs from 70 to 70 + 133 = 203, while the tick button ends at 40.
    auto link = UI::Button::make({ screen.fit(70), 0, row->frame().width() - screen.fit(210), row->frame().height() });
    link->setBackgroundColor(Gfx::Color::clear());
    link->addTarget(weak, action(&CancelAccountVC::showAgreement), UI::ControlEventTouchUpInside);
    row->addSubview(link);

    auto next = UI::Button::make({ x, row->frame().maxY() + screen.fit(10), width, 50 });
    next->setTitle(ZMChineseConvert::languageAutoConvert("下一步"));
    next->setTitleColor(Gfx::Color::whiteColor());
    next->titleLabel()->setFont(Gfx::Font::system(15));
    next->layer().setCornerRadius(8);
    next->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    next->addTarget(weak, action(&CancelAccountVC::submit), UI::ControlEventTouchUpInside);
    view()->addSubview(next);
}

void CancelAccountVC::setChoseState()
{
    // The flag flips even when there is no picture yet, since the picture exists only after
    // initSubview1 has run.
    m_choseState = !m_choseState;
    if (m_choseStateImg)
        m_choseStateImg->setImage(m_choseState ? UI::Image::named("cancellation_img01") : UI::Image::named("cancellation_img02"));
}

void CancelAccountVC::showAgreement()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(CancelAccountAgreementVC::make(), true);
}

void CancelAccountVC::submit()
{
    // The button stays enabled without the tick; this check is what holds the user on the page.
    if (!m_choseState) {
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert("请先查看并同意注销协议！"));
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(CancelAccountPasswordVC::make(), true);
}

void CancelAccountVC::antiAddictionPolicy()
{
    // Without a navigation controller there is nothing to push onto, and the call does nothing.
    if (auto navigation = navigationController())
        navigation->pushViewController(AntiAddictionPolicyVC::make(), true);
}
