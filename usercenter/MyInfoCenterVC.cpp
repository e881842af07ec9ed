/*
 * Builds a bar of two tab buttons above a horizontally paged scroll view twice the screen wide,
 * and keeps the two in step. A tapped button and a finished swipe both end in to_myGame or
 * to_myGift, which recolour the titles, slide the underline, scroll to the page and attach the
 * child's view. These two methods use the buttons, underline, scroll view and children made in
 * viewDidLoad, so they must not run before it. The opener at the end sets showType before handing
 * the screen out, because viewDidLoad reads it once.
 */
#include "usercenter/MyInfoCenterVC.h"

#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "usercenter/MyGameVC.h"
#include "usercenter/MyGiftVC.h"

#include <cmath>

void MyInfoCenterVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    auto& screen = UI::Screen::main();
    const double w = screen.width();
    const double top = screen.statusBarHeight() + 44;
    setTitle(Fnd::Str(DetailTexts::userCenter(31)));

    auto bar = UI::View::make(Gfx::Rect { 0, top, w, 50 });
    view()->addSubview(bar);
    std::weak_ptr<MyInfoCenterVC> weak = sharedAs<MyInfoCenterVC>();
    auto tab = [&](double x, const std::string& title, void (MyInfoCenterVC::*select)()) {
        auto button = UI::Button::make(Gfx::Rect { x, 0, w / 2, 50 });
        button->setTitle(Fnd::Str(title));
        button->setTitleColor(ToolClass::colorWithHex(0x333333));
        button->titleLabel()->setFont(Gfx::Font::system(14));
        // The screen owns the button, so the handler holds the screen weakly; a strong capture
        // would keep both alive for good.
        button->addAction(
            [weak, select] {
                if (auto self = weak.lock())
                    ((*self).*select)();
            },
            UI::ControlEventTouchUpInside);
        bar->addSubview(button);
        return button;
    };
    myGameBtn = tab(0, DetailTexts::userCenter(31), &MyInfoCenterVC::to_myGame);
    myGiftBtn = tab(w / 2, DetailTexts::gameDetail(44), &MyInfoCenterVC::to_myGift);

    // Centres a 70-wide underline in the left half. On a 390-wide screen x is (195 - 70) / 2 =
    // 62.5, and to_myGift adds 195 to reach 257.5. Both tab methods repeat this sum, so change all
    // three together.
    lineView = UI::View::make(Gfx::Rect { (w / 2 - 70) / 2, 47, 70, 3 });
    lineView->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    bar->addSubview(lineView);
    auto hairline = UI::View::make(Gfx::Rect { 0, 49.5, w, 0.5 });
    hairline->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    bar->addSubview(hairline);

    const double h = screen.height() - top - 50;
    mainScroll = UI::ScrollView::make(Gfx::Rect { 0, top + 50, w, h });
    mainScroll->setPagingEnabled(true);
    mainScroll->setContentSize({ 2 * w, h });
    mainScroll->setShowsHorizontalScrollIndicator(false);
    mainScroll->setDelegate(weak);
    view()->addSubview(mainScroll);

    // The children's views stay unloaded until their tab is selected.
    myGameVC = MyGameVC::make();
    myGiftVC = MyGiftVC::make();
    addChildViewController(myGameVC);
    addChildViewController(myGiftVC);
    myGameVC->didMoveToParentViewController(this);
    myGiftVC->didMoveToParentViewController(this);

    // Stays last, because both tab methods need everything made above.
    if (showType == 0)
        to_myGame();
    else if (showType == 1)
        to_myGift();
}

void MyInfoCenterVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void MyInfoCenterVC::to_myGame()
{
    const double w = UI::Screen::main().width();
    myGameBtn->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    myGiftBtn->setTitleColor(ToolClass::colorWithHex(0x333333));
    UI::View::animate(0.15, [line = lineView, w] { line->setFrame({ (w / 2 - 70) / 2, 47, 70, 3 }); });
    mainScroll->setContentOffset({ 0, 0 }, true);
    const double h = mainScroll->frame().height();
    // The child's view is asked for before its table, since gameTable() is dereferenced on the
    // next line and has to exist by then.
    myGameVC->view()->setFrame({ 0, 0, w, h });
    myGameVC->gameTable()->setFrame({ 0, 30, w, h - 30 });
    mainScroll->addSubview(myGameVC->view());
}

void MyInfoCenterVC::to_myGift()
{
    const double w = UI::Screen::main().width();
    myGameBtn->setTitleColor(ToolClass::colorWithHex(0x333333));
    myGiftBtn->setTitleColor(ToolClass::colorWithHex(0x288DFF));
    UI::View::animate(0.15, [line = lineView, w] { line->setFrame({ w / 2 + (w / 2 - 70) / 2, 47, 70, 3 }); });
    mainScroll->setContentOffset({ w, 0 }, true);
    const double h = mainScroll->frame().height();
    // The gift page lies one screen width to the right, matching the content offset set above.
    myGiftVC->view()->setFrame({ w, 0, w, h });
    myGiftVC->giftTable()->setFrame({ 0, 0, w, h });
    mainScroll->addSubview(myGiftVC->view());
}

void MyInfoCenterVC::scrollViewDidEndDecelerating(UI::ScrollView& scrollView)
{
    if (&scrollView != mainScroll.get())
        return;
    // At width 390 a resting offset of 0 gives index 0 and 390 gives 1; truncation keeps an offset
    // short of a full page on the earlier tab.
    const auto index = static_cast<std::int64_t>(std::trunc(scrollView.contentOffset().x / UI::Screen::main().width()));
    if (index == 0)
        to_myGame();
    else if (index == 1)
        to_myGift();
}

OPEN_SCREEN_WITH(myInfoCenter, MyInfoCenterVC, [](std::int32_t showType) -> std::shared_ptr<BaseVC> {
    auto screen = MyInfoCenterVC::make();
    screen->setShowType(showType);
    return screen;
})
