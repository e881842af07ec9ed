/*
 * Lays out the guide when its view loads: shows the navigation bar, fills the space below it with
 * a scroll view, and puts one tall picture inside with a clear button over its lower end. A tap on
 * that button reaches the screen through a weak reference and calls back().
 */
#include "screenparts/screens/GameGuideVC.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

void GameGuideVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    const auto& texts = LanguageManage::shared().homeTextData;
    setTitle(texts && texts->size() > 32 ? Fnd::Str(texts->at(32)) : Fnd::Str(""));
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
    view()->setBackgroundColor(ToolClass::colorWithHex(0xE9E6EF));

    auto& screen = UI::Screen::main();
    double top = screen.statusBarHeight() + 44;
    double width = screen.width();
    // Keeps the picture's 750 by 2964 proportions at full screen width: a width of 375 gives a
    // height of 1482.
    double pictureHeight = width * 2964 / 750;
    m_scrollView = UI::ScrollView::make({ 0, top, width, screen.height() - top });
    view()->addSubview(m_scrollView);

    auto picture = UI::ImageView::make({ 0, 0, width, pictureHeight });
    picture->setImage(UI::Image::named("bt_home_guide1"));
    picture->setUserInteractionEnabled(true);
    m_scrollView->addSubview(picture);
    m_scrollView->setContentSize({ 0, pictureHeight });

    m_closeButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    // The frame is in the picture's coordinates, so the button scrolls with it; at height 1482 it
    // covers y 1382 to 1482.
    m_closeButton->setFrame({ 0, pictureHeight - 100, width, 100 });
    m_closeButton->setBackgroundColor(Gfx::Color::clear());
    // The screen owns the button, so a strong capture here could make the two keep each other
    // alive.
    std::weak_ptr<GameGuideVC> weak = sharedAs<GameGuideVC>();
    m_closeButton->addTarget(
        weak,
        [weak] {
            if (auto guide = weak.lock())
                guide->back();
        },
        UI::ControlEventTouchUpInside);
    picture->addSubview(m_closeButton);
}
