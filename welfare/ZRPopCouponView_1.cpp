/*
 * Builds a dimmed full-size view with a coupon box, then requests the coupons and draws a row for
 * those that fit. The request starts at the end of initWithFrame, and its reply goes through
 * m_coupons to showCoupons. The buttons lead to loginClick, neverClick and close; of these,
 * neverClick only flips the tick, and close is where it is read and stored. Each time the view's
 * superview changes, the app delegate's pop-up count is told.
 */
#include "welfare/ZRPopCouponView_1.h"

#include "api/facades/TaskApi.h"
#include "core/startup/AppDelegate.h"
#include "core/texts/ZMChineseConvert.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "welfare/ZRPopCouponView_1Delegate.h"

namespace {

std::shared_ptr<UI::Label> zrPopLabel(const Gfx::Rect& frame, const std::string& text, double size, uint32_t color)
{
    auto label = UI::Label::make(frame);
    // The server's coupon texts pass through here as well, so they are converted like the fixed
    // ones. Callers that want left alignment set it afterwards.
    label->setText(ZMChineseConvert::languageAutoConvert(text));
    label->setFont(Gfx::Font::system(size));
    label->setTextColor(Gfx::Color::rgb(color));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    return label;
}

}

void ZRPopCouponView_1::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    double boxWidth = 300;
    // On a 375 by 667 frame the box starts at (37.5, 133.5) and ends at y 513.5.
    m_box = UI::View::make({ (frame.width() - boxWidth) / 2, frame.height() / 2 - 200, boxWidth, 380 });
    m_box->setBackgroundColor(Gfx::Color::rgb(0xFF5543));
    m_box->layer().setCornerRadius(12);
    m_box->setClipsToBounds(true);
    addSubview(m_box);
    m_box->addSubview(zrPopLabel({ 0, 20, boxWidth, 30 }, "新人专享礼包", 22, 0xFFFFFF));
    m_list = UI::View::make({ 20, 64, boxWidth - 40, 200 });
    m_box->addSubview(m_list);

    // The view owns its buttons and they keep these handlers, so a strong pointer would form a
    // cycle. While a handler runs, the locked pointer keeps the view alive, even when it removes
    // itself from its superview.
    std::weak_ptr<ZRPopCouponView_1> weakSelf = sharedAs<ZRPopCouponView_1>();
    m_loginButton = UI::Button::make({ 40, 280, boxWidth - 80, 40 });
    m_loginButton->setTitle(ZMChineseConvert::languageAutoConvert("登录领取"));
    m_loginButton->setTitleColor(Gfx::Color::rgb(0xFF5543));
    m_loginButton->setBackgroundColor(Gfx::Color::rgb(0xFFE7A3));
    m_loginButton->layer().setCornerRadius(20);
    m_loginButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->loginClick();
    }, UI::ControlEventTouchUpInside);
    m_box->addSubview(m_loginButton);

    m_neverButton = UI::Button::make({ 40, 334, boxWidth - 80, 24 });
    m_neverButton->setTitle(ZMChineseConvert::languageAutoConvert("□ 放弃领取，不再提示"));
    // The tick is part of the title: selecting the button swaps "□" for "■", with no other drawing
    // needed.
    m_neverButton->setTitle(ZMChineseConvert::languageAutoConvert("■ 放弃领取，不再提示"), UI::ControlStateSelected);
    m_neverButton->titleLabel()->setFont(Gfx::Font::system(12));
    m_neverButton->setTitleColor(Gfx::Color::whiteColor());
    m_neverButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->neverClick();
    }, UI::ControlEventTouchUpInside);
    m_box->addSubview(m_neverButton);

    // Placed on the view itself, because it lies 20 below the box, which clips its own subviews. A
    // radius of 16 on a side of 32 makes it a circle.
    m_closeButton = UI::Button::make({ frame.width() / 2 - 16, m_box->frame().maxY() + 20, 32, 32 });
    m_closeButton->setTitle("×");
    m_closeButton->setTitleColor(Gfx::Color::whiteColor());
    m_closeButton->layer().setBorderWidth(1);
    m_closeButton->layer().setBorderColor(Gfx::Color::whiteColor());
    m_closeButton->layer().setCornerRadius(16);
    m_closeButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    addSubview(m_closeButton);

    // Comes last because the reply fills m_list, which has to exist by then.
    getData();
}

void ZRPopCouponView_1::getData()
{
    std::weak_ptr<ZRPopCouponView_1> weakSelf = sharedAs<ZRPopCouponView_1>();
    // The pop-up may be closed before the reply arrives, and the reply is then dropped. The other
    // two handlers do nothing, so after a failure the pop-up stays open with an empty list.
    TaskApi::getNewRegPop(
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self || ToolClass::dataChangeString(reply["state"]) != "ok")
                return;
            const Fnd::Json& list = reply["data"]["coupon_list"];
            // Anything but an array becomes an empty one, so showCoupons can loop without a
            // further check.
            self->m_coupons = list.isArray() ? list : Fnd::Json::array();
            self->showCoupons();
        },
        [](const Fnd::Json&) { }, [](const HTTPError&) { });
}

void ZRPopCouponView_1::showCoupons()
{
    // Earlier rows go first, or another call would stack new ones on top of them.
    for (auto subview : m_list->subviews())
        subview->removeFromSuperview();
    double y = 0;
    double width = m_list->frame().width();
    // A row is added only if its full 44 fits in the list. With a height of 200 that allows y = 0,
    // 44, 88 and 132; at 176 it would need 220, so at most four coupons are drawn, though
    // m_coupons keeps them all.
    for (size_t i = 0; i < m_coupons.size() && y + 44 <= m_list->frame().height(); ++i) {
        const Fnd::Json& coupon = m_coupons[i];
        // A height of 40 on a step of 44 leaves a gap of 4 between rows.
        auto row = UI::View::make({ 0, y, width, 40 });
        row->setBackgroundColor(Gfx::Color::rgb(0xFFF6E0));
        row->layer().setCornerRadius(6);
        auto amount = zrPopLabel({ 0, 0, 80, 40 }, "¥" + ToolClass::dataChangeString(coupon["amount"]), 18, 0xFF5543);
        row->addSubview(amount);
        // Starts where the amount ends, at 80; the 90 taken off the width leaves 10 free on the
        // right.
        auto name = zrPopLabel({ 80, 2, width - 90, 20 }, ToolClass::dataChangeString(coupon["coupon_name"]), 13, 0x222222);
        name->setTextAlignment(Gfx::TextAlignment::Left);
        row->addSubview(name);
        auto condition = zrPopLabel({ 80, 20, width - 90, 18 }, ToolClass::dataChangeString(coupon["use_cdt"]), 11, 0x999999);
        condition->setTextAlignment(Gfx::TextAlignment::Left);
        row->addSubview(condition);
        m_list->addSubview(row);
        y += 44;
    }
}

void ZRPopCouponView_1::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    // Runs both on adding and on removal; a null superview means the pop-up has gone.
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}

void ZRPopCouponView_1::loginClick()
{
    // If the delegate no longer exists the pop-up still closes. The tick is not stored on this
    // path.
    if (auto delegate = m_delegate.lock())
        delegate->to_login();
    removeFromSuperview();
}

void ZRPopCouponView_1::neverClick()
{
    m_neverButton->setSelected(!m_neverButton->isSelected());
}

void ZRPopCouponView_1::close()
{
    // Closing without the tick writes nothing, so a "1" stored earlier stays.
    if (m_neverButton->isSelected())
        Fnd::UserDefaults::standard().setString(neverKey, Fnd::Str("1"));
    removeFromSuperview();
}
