/*
 * Shows one tall picture in a scroll view beneath a transparent bar with a title and a back
 * button. viewDidLoad adds the scroll view first and the bar second, so that the bar stays on top.
 */
#include "trade/TradeProcessVC.h"

#include "kernel/base/NavView.h"
#include "screenparts/views/DetailViews.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

void TradeProcessVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    initSubview();
    initBarManager();
}

// Hides the navigation controller's own bar at each appearance, since the page draws its own and
// another page may have shown the shared one in between.
void TradeProcessVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void TradeProcessVC::initSubview()
{
    const double w = UI::Screen::main().width();
    const double h = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    m_mainScroll = UI::ScrollView::make(Gfx::Rect { 0, top, w, h - top });
    m_mainScroll->setDelegate(sharedAs<TradeProcessVC>());
    // Keeps the picture's 750 to 1915 shape: a width of 375 gives 957.5. The content size uses the
    // same value, so scrolling ends at the picture's lower edge.
    const double height = w * 1915 / 750;
    DetailViews::picture(m_mainScroll.get(), { 0, 0, w, height }, UI::Image::named("qoa_tra_process.png"));
    m_mainScroll->setContentSize({ w, height });
    view()->addSubview(m_mainScroll);
}

void TradeProcessVC::initBarManager()
{
    const double w = UI::Screen::main().width();
    m_navView = NavView::make(Gfx::Rect { 0, 0, w, UI::Screen::main().statusBarHeight() + 44 });
    m_navView->setBackgroundColor(Gfx::Color::whiteColor().withAlpha(0));
    m_navView->limitHeight = 0;
    m_navView->setTitle("转移须知");
    m_navView->titleLab()->setTextColor(Gfx::Color::rgb(0x222222));
    m_navView->titleLab()->setHidden(false);
    // The controller owns the bar and the bar owns this closure, so a strong capture would form a
    // cycle.
    std::weak_ptr<TradeProcessVC> weak = sharedAs<TradeProcessVC>();
    m_navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    m_navView->downBtn()->setHidden(true);
    m_navView->shareBtn()->setHidden(true);
    m_navView->backImg()->setImage(UI::Image::named("bt_back"));
    view()->addSubview(m_navView);
}
