/*
 * Styles the navigation bar once, prepares each controller before it joins the stack, and keeps
 * the swipe-back gesture in step with the stack's depth. The two bar callbacks do the last part,
 * one after a push and one after a pop.
 */
#include "kernel/base/BaseNavVC.h"

#include "kernel/util/ProgressHUD.h"
#include "platform/render/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"

void BaseNavVC::viewDidLoad()
{
    UI::NavigationController::viewDidLoad();
    auto& bar = navigationBar();
    bar->setBarTintColor(Gfx::Color::whiteColor());
    bar->setTintColor(Gfx::Color::whiteColor());
    bar->tintColorDidChange();
    Gfx::TextAttributes attributes;
    attributes.color = Gfx::Color::rgb(0x333333);
    attributes.font = Gfx::Font::boldSystem(16);
    bar->setTitleTextAttributes(attributes);
}

void BaseNavVC::pushViewController(const std::shared_ptr<UI::ViewController>& controller, bool animated)
{
    // The new controller is not in the stack yet, so an empty stack means it becomes the root,
    // which gets no back button and keeps the tab bar.
    if (controller && !viewControllers().empty()) {
        auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
        button->setFrame({ 0, 0, 20, 20 });
        button->setImage(UI::Image::named("bt_back"));
        button->setContentHorizontalAlignment(UI::ContentHorizontalAlignment::Left);
        button->setTitleColor(Gfx::Color::black());
        // The stack holds the controller and so the button; a strong capture here would close a
        // cycle.
        std::weak_ptr<BaseNavVC> weak = sharedAs<BaseNavVC>();
        button->addTarget(
            weak,
            [weak] {
                if (auto navigation = weak.lock())
                    navigation->popViewController(true);
            },
            UI::ControlEventTouchUpInside);
        controller->navigationItem()->setLeftBarButtonItem(UI::BarButtonItem::makeWithCustomView(button));
        controller->setHidesBottomBarWhenPushed(true);
    }
    UI::NavigationController::pushViewController(controller, animated);
}

bool BaseNavVC::navigationBarShouldPushItem(UI::NavigationBar&, UI::NavigationItem&)
{
    // The stack already holds the pushed screen here.
    auto& recognizer = interactivePopGestureRecognizer();
    recognizer->setEnabled(false);
    // With the root alone the size is 1 and the gesture stays off; the second screen makes it 2
    // and turns it on.
    if (viewControllers().size() > 1)
        recognizer->setEnabled(true);
    return true;
}

void BaseNavVC::navigationBarDidPopItem(UI::NavigationBar&, UI::NavigationItem&)
{
    // Going from three screens to two needs no change, since the push already enabled the gesture.
    if (viewControllers().size() == 1)
        interactivePopGestureRecognizer()->setEnabled(false);
}

void BaseNavVC::pop()
{
    // The indicator is shared by all screens, so it would otherwise stay up over the one returned
    // to. The back button pops directly and does not pass here.
    ProgressHUD::shared().dismiss();
    popViewController(true);
}
