/*
 * Asks a two-button question on the given page, where only the confirming button has an effect.
 */
#include "recharge/SecurityControlQuestion.h"

#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "screenparts/payment/RechargeTexts.h"

void SecurityControlQuestion::ask(UI::ViewController& page)
{
    auto alert = UI::AlertController::make(
        Fnd::Str(RechargeTexts::recharge(22)), Fnd::Str(RechargeTexts::recharge(23)), UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make(Fnd::Str(RechargeTexts::search(9)), UI::AlertActionStyle::Cancel));
    // The alert's action may run after the page has gone, so it holds the page weakly and then
    // does nothing.
    std::weak_ptr<UI::ViewController> weak = page.sharedAs<UI::ViewController>();
    alert->addAction(UI::AlertAction::make(Fnd::Str(RechargeTexts::recharge(25)), UI::AlertActionStyle::Default, [weak](auto&&...) {
        if (auto self = weak.lock())
            self->view()->addSubview(UI::WebView::make(Gfx::Rect {}));
    }));
    page.presentViewController(alert, true);
}
