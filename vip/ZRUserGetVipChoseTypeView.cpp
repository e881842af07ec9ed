/*
 * Supplies a pay-type sheet with its rows, its close button and the follow-up to a chosen row.
 * Only the "MyCard" row leads on, to a second sheet whose choice comes back through chosePayType_1
 * and is passed to the delegate. The close button, the dimmed area and the second sheet's close
 * request all end in payTypeCloseClick.
 */
#include "vip/ZRUserGetVipChoseTypeView.h"

#include "screenparts/views/DetailViews.h"
#include "platform/ui/Screen.h"
#include "screenparts/payment/PayChannelCode.h"
#include "screenparts/payment/RechargeTexts.h"
#include "vip/ZRUserGetVipChoseTypeViewDelegate.h"
#include "vip/ZRUserGetVipChoseTypeView_1.h"

std::vector<std::string> ZRUserGetVipChoseTypeView::payTypeRows() const
{
    // chosen() compares the row's text, so "MyCard" must stay identical to the string tested
    // there.
    return { PayChannelCode::payTypeText(19), PayChannelCode::payTypeText(0), "PayPal", "MyCard", "代币支付" };
}

void ZRUserGetVipChoseTypeView::addPanelButton(UI::View& panel)
{
    std::weak_ptr<ZRUserGetVipChoseTypeView> weak = sharedAs<ZRUserGetVipChoseTypeView>();
    auto& screen = UI::Screen::main();
    m_closeButton = DetailViews::button(&panel, { 0, 325, screen.width(), 55 }, Fnd::Str(RechargeTexts::recharge(38)),
        Gfx::Font::system(screen.fit(18)), 0x8A9099, [weak] {
            if (auto self = weak.lock())
                self->payTypeCloseClick();
        });
}

void ZRUserGetVipChoseTypeView::chosen(const std::string& row)
{
    if (row != "MyCard")
        return;
    auto sheet = ZRUserGetVipChoseTypeView_1::make(UI::Screen::main().bounds());
    sheet->setDelegate(std::static_pointer_cast<ZRUserGetVipChoseTypeView_1Delegate>(sharedAs<ZRUserGetVipChoseTypeView>()));
    addSubview(sheet);
}

void ZRUserGetVipChoseTypeView::payTypeCloseClick()
{
    std::weak_ptr<ZRUserGetVipChoseTypeView> weak = sharedAs<ZRUserGetVipChoseTypeView>();
    // Removal is left to slideOut's callback, so the view isn't taken away by this method itself.
    slideOut([weak] {
        if (auto self = weak.lock())
            self->removeFromSuperview();
    });
}

void ZRUserGetVipChoseTypeView::blackPayTypeViewClick() { payTypeCloseClick(); }

void ZRUserGetVipChoseTypeView::chosePayType_1(const Fnd::Str& payType, const Fnd::Str& codeId)
{
    // If the owner is already gone, the choice is dropped.
    if (auto owner = delegate.lock())
        owner->chosePayType(payType, codeId);
}

void ZRUserGetVipChoseTypeView::ZRUserGetVipChoseTypeView_1_close() { payTypeCloseClick(); }
