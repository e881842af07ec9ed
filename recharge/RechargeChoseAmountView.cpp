#include "recharge/RechargeChoseAmountView.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

RechargeChoseAmountView::RechargeChoseAmountView() = default;
RechargeChoseAmountView::~RechargeChoseAmountView() = default;

void RechargeChoseAmountView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
}

void RechargeChoseAmountView::updateData(std::int32_t) { }
void RechargeChoseAmountView::initSubview() { }
void RechargeChoseAmountView::setDefaultAmountIndex(const Fnd::Json&) { }
void RechargeChoseAmountView::updateRechargeActionState() { }
void RechargeChoseAmountView::setNumberBtnRed(bool) { }
void RechargeChoseAmountView::timerSender() { }
void RechargeChoseAmountView::selectCurrency(const std::shared_ptr<UI::Button>&) { }
void RechargeChoseAmountView::selectNumberBtnClick(const std::shared_ptr<UI::Button>&) { }
void RechargeChoseAmountView::setNumberBtnColor(std::int32_t) { }
void RechargeChoseAmountView::setNumberLabel(const std::optional<Fnd::Str>&) { }
void RechargeChoseAmountView::setRateLabel(const Fnd::Str&) { }
void RechargeChoseAmountView::textFieldDidChange() { }
void RechargeChoseAmountView::paydo() { }
void RechargeChoseAmountView::payBtnClicktimerSender() { }
void RechargeChoseAmountView::alipay(const Fnd::Str&) { }
void RechargeChoseAmountView::weixinPay(const Fnd::Str&) { }
void RechargeChoseAmountView::openSecurityControlFailed() { }
void RechargeChoseAmountView::alertViewClickedButtonAtIndex(int) { }
void RechargeChoseAmountView::myBankCardClick() { }
void RechargeChoseAmountView::closeView() { removeFromSuperview(); }
void RechargeChoseAmountView::blackClick() { removeFromSuperview(); }
void RechargeChoseAmountView::blackViewClick() { removeFromSuperview(); }
Fnd::Str RechargeChoseAmountView::payAmount() const { return ""; }
Fnd::Str RechargeChoseAmountView::amountInUse() const { return "0.00"; }
