/*
 * Builds the closing page of a PayPal appeal from the screen size: picture, heading, note and a
 * bottom button, plus a help button in the navigation bar. Both buttons hold the page weakly, so a
 * tap acts only while the page exists. The bottom button and the back action share btnClick, which
 * searches the navigation stack for the recharge page. The help button presents the service hub
 * through a static method, which the appeal form calls as well.
 */
#include "payment/PaypalAppealSuccessVC.h"

#include "kernel/base/BaseNavVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "messages/ServiceVC.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "recharge/RechargeVC.h"

UI_REGISTER_CLASS(PaypalAppealSuccessVC)

void PaypalAppealSuccessVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::recharge(63)));
    auto& screen = UI::Screen::main();
    const double width = screen.width();
    const double height = screen.height();
    // Text sizes scale with the screen width against a base of 375 points: at 414 points k is
    // 1.104, so the heading's 18 becomes about 19.9.
    const double k = width / 375;
    std::weak_ptr<PaypalAppealSuccessVC> weak = sharedAs<PaypalAppealSuccessVC>();

    m_helpBtn = DetailViews::button(nullptr, { 0, 0, 60, 44 }, {}, Gfx::Font::system(14), 0x363840, [weak] {
        if (auto self = weak.lock())
            self->to_help();
    });
    DetailViews::picture(m_helpBtn.get(), { 30, 12, 20, 20 }, UI::Image::named("paypal_callback"));
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(m_helpBtn));

    auto* page = view().get();
    // Keeps a 61 to 81 proportion: on a 375-point screen the picture is 112.5 wide and about 149.4
    // high. Its left edge at 0.35 of the width centres it.
    const double pictureHeight = width * 0.3 * 81 / 61;
    auto picture = DetailViews::picture(page, { width * 0.35, screen.statusBarHeight() + 44 + 60, width * 0.3, pictureHeight },
        UI::Image::named("paypal_unlocked"));
    auto heading = DetailViews::label(page, { 15, picture->frame().maxY() + 20, width - 30, 50 }, Fnd::Str(DetailTexts::recharge(64)),
        Gfx::Font::boldSystem(18 * k), 0x363840, Gfx::TextAlignment::Center);
    auto note = DetailViews::label(page, { 30, heading->frame().maxY(), width - 60, 70 }, Fnd::Str(DetailTexts::recharge(65)),
        Gfx::Font::system(15 * k), 0x363840);
    note->setNumberOfLines(0);

    m_bottomBtn = DetailViews::button(page, { 30, height - 80, width - 60, 40 }, Fnd::Str(DetailTexts::userCenter(129)),
        Gfx::Font::system(18 * k), 0xFFFFFF, [weak] {
            if (auto self = weak.lock())
                self->btnClick();
        });
    m_bottomBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    DetailViews::round(*m_bottomBtn, 5);
}

void PaypalAppealSuccessVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The help button sits in the navigation bar, so the bar has to be visible whenever this page
    // appears.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void PaypalAppealSuccessVC::presentServiceHub(UI::ViewController& opener)
{
    auto service = ServiceVC::make();
    service->setHidesBottomBarWhenPushed(true);
    // The hub is the root of its own stack, with nothing beneath it to pop to, so leaving it means
    // dismissing that stack.
    service->backFlag = "1";
    auto navigation = BaseNavVC::make(service);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    opener.presentViewController(navigation, true);
}

void PaypalAppealSuccessVC::to_help() { presentServiceHub(*this); }

void PaypalAppealSuccessVC::btnClick()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // From the root upwards; after the first recharge page the ones above it are gone.
    const auto stack = navigation->viewControllers();
    // The loop walks a local copy of the stack, so popping does not disturb the iteration.
    for (const auto& controller : stack) {
        if (controller && controller->isKindOfClassNamed(RechargeVC::staticClassName()))
            navigation->popToViewController(controller, true);
    }
}
