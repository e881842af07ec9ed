/*
 * Closes the cancellation flow with a static page and two exits, the home button and the back
 * arrow of its own bar. The system bar is hidden on each appearance and navView, built at the end
 * of viewDidLoad, stands in for it. Both exits pop to the root, because the screens underneath
 * belong to an account whose session has already ended.
 */
#include "account/cancel/CancelAccountFinishVC.h"

#include "account/cancel/CancelAccountPage.h"
#include "kernel/base/NavView.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

void CancelAccountFinishVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    // Only the top is used; the side margins below are worked out again from the same design
    // values, 16 and 32.
    const double T = CancelAccountPage::setUp(*this, "注销完成").top;
    auto& screen = UI::Screen::main();
    double W = screen.width();

    // 100 + 175 leaves another 100 on a width of 375 design units, which centres the picture.
    auto picture = UI::ImageView::make({ screen.fit(100), T + screen.fit(25), screen.fit(175), screen.fit(150) });
    picture->setImage(UI::Image::named("cancellation_img03"));
    view()->addSubview(picture);

    // Starts right where the picture ends: 25 + 150 = 175. The offsets here are fixed, so a change
    // to the picture's height has to be carried into the label and the button.
    auto done = UI::Label::make({ 0, T + screen.fit(175), W, screen.fit(24) });
    done->setNumberOfLines(0);
    done->setFont(Gfx::Font::boldSystem(screen.fit(16)));
    done->setTextAlignment(Gfx::TextAlignment::Center);
    done->setTextColor(Gfx::Color::rgb(0x222222));
    done->setText(ZMChineseConvert::languageAutoConvert("注销成功"));
    view()->addSubview(done);

    auto home = UI::Button::make({ screen.fit(16), T + screen.fit(265), W - screen.fit(32), 50 });
    home->setTitle(ZMChineseConvert::languageAutoConvert("返回首页"));
    home->setTitleColor(Gfx::Color::whiteColor());
    home->titleLabel()->setFont(Gfx::Font::system(screen.fit(13)));
    home->layer().setCornerRadius(8);
    home->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    std::weak_ptr<CancelAccountFinishVC> weak = sharedAs<CancelAccountFinishVC>();
    home->addTarget(
        weak,
        [weak] {
            if (auto self = weak.lock())
                self->submit();
        },
        UI::ControlEventTouchUpInside);
    view()->addSubview(home);

    // The bar is as high as T, status bar plus 44, so it ends where the page's content area
    // begins.
    initBarManager();
}

void CancelAccountFinishVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // The bar belongs to the navigation controller and is shared by its screens, so one that needs
    // it must show it again.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void CancelAccountFinishVC::initBarManager()
{
    auto& screen = UI::Screen::main();
    navView = NavView::make({ 0, 0, screen.width(), screen.statusBarHeight() + 44 });
    navView->setBackgroundColor(Gfx::Color::white(1, 0));
    navView->limitHeight = 0;
    navView->setTitle("注销成功");
    navView->titleLab()->setHidden(false);
    navView->titleLab()->setTextColor(Gfx::Color::rgb(0x222222));
    navView->downBtn()->setHidden(true);
    navView->shareBtn()->setHidden(true);
    navView->backImg()->setImage(UI::Image::named("bt_back"));
    std::weak_ptr<CancelAccountFinishVC> weak = sharedAs<CancelAccountFinishVC>();
    // The screen owns navView and navView owns this block, so a strong pointer would form a cycle.
    navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    view()->addSubview(navView);
}

void CancelAccountFinishVC::submit()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewController(true);
}

// A single step back would land on the confirm screen, with its cancellation already done.
void CancelAccountFinishVC::back()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewController(true);
}
