/*
 * Gives screens their common look, way back and lazily made list parts. viewDidLoad reads backFlag
 * to decide on the left button and back reads it again to choose between dismissing and popping,
 * so it has to be set before the view loads. The views made on first use are not attached here,
 * and dealloc ends the screen's notifications.
 */
#include "kernel/base/BaseVC.h"

#include "kernel/startup/RootTabBar.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

BaseVC::BaseVC() = default;
BaseVC::~BaseVC() = default;

namespace {
// A plain function pointer lets this base start the login flow without knowing the login screens.
// Until setLoginOpener has run it is null and to_login does nothing.
void (*baseVCLoginOpener)() = nullptr;
}

void BaseVC::setLoginOpener(void (*opener)())
{
    baseVCLoginOpener = opener;
}

void BaseVC::viewDidLoad()
{
    UI::ViewController::viewDidLoad();
    view()->setBackgroundColor(Gfx::Color::whiteColor());

    // A screen outside a navigation stack has no controller here; it then skips both the gesture
    // delegate and the hairline search.
    auto navigation = navigationController();
    if (navigation) {
        std::weak_ptr<UI::GestureRecognizerDelegate> self = sharedAs<BaseVC>();
        navigation->interactivePopGestureRecognizer()->setDelegate(self);
    }
    // Scroll views of this kit never adjust their insets for the bars: nothing to switch off.

    if (backFlag == "1") {
        m_leftBtn = UI::Button::buttonWithType(UI::ButtonType::Custom);
        m_leftBtn->setFrame({ 0, 0, 44, 44 });
        m_leftBtn->setImage(UI::Image::named("bt_back.png"));
        m_leftBtn->imageView()->setContentMode(Gfx::ContentMode::ScaleAspectFit);
        // The button is 44 wide for easy tapping, and the right inset of 22 keeps the picture in
        // its left half.
        m_leftBtn->setImageEdgeInsets({ 0, 0, 0, 22 });
        m_leftBtn->setBackgroundColor(Gfx::Color::clear());
        std::weak_ptr<BaseVC> weak = sharedAs<BaseVC>();
        m_leftBtn->addTarget(
            weak,
            [weak] {
                if (auto screen = weak.lock())
                    screen->back();
            },
            UI::ControlEventTouchUpInside);
        navigationItem()->setLeftBarButtonItem(UI::BarButtonItem::makeWithCustomView(m_leftBtn));
    }

    if (navigation) {
        m_navigationLineImageView = findHairlineImageViewUnder(navigation->navigationBar());
        if (m_navigationLineImageView)
            m_navigationLineImageView->setHidden(true);
    }
}

void BaseVC::viewWillAppear(bool animated)
{
    UI::ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        // The bar is shared by the whole stack and can be hidden in two ways, through the
        // controller or on the bar itself. Both are undone, so a screen that hid it does not
        // affect this one. A subclass that wants no bar must hide it after calling this method.
        navigation->setNavigationBarHidden(false, false);
        navigation->navigationBar()->setHidden(false);
    }
}

void BaseVC::dealloc()
{
    // A screen can be released when there is no current environment; the notification center and
    // the tab bar are then left alone.
    if (Fnd::Environment::currentOrNull()) {
        auto& center = Fnd::NotificationCenter::defaultCenter();
        // With several base classes, the UI::Object part and the complete object may have
        // different addresses. An observer may be registered under either, so both are removed;
        // dynamic_cast to const void* yields the address of the complete object.
        center.removeObserver(static_cast<const void*>(static_cast<const UI::Object*>(this)));
        center.removeObserver(dynamic_cast<const void*>(this));
        // Within ~BaseVC a virtual call would no longer reach a subclass's answer, so the question
        // is asked here.
        if (isRechargePage()) {
            Fnd::log("BaseVC: the recharge page went away; closing the recharge WebSocket");
            if (auto tabs = RootTabBar::current())
                tabs->unConnectWebSocket();
        }
    }
    UI::ViewController::dealloc();
}

const std::shared_ptr<UI::TableView>& BaseVC::tableView()
{
    if (!m_tableView) {
        auto& screen = UI::Screen::main();
        // With a status bar of 47 and a screen height of 844 the table starts at 91 and is 753
        // high, reaching the bottom edge.
        double top = screen.statusBarHeight() + 44;
        m_tableView = UI::TableView::make({ 0, top, screen.width(), screen.height() - top });
        m_tableView->setSeparatorColor(Gfx::Color::rgb(0xEEEEEE));
    }
    return m_tableView;
}

void BaseVC::startBelowNavigationBar(UI::ScrollView& list)
{
    const double top = UI::Screen::main().statusBarHeight() + 44;
    // The current inset is read first so that the left, bottom and right values survive.
    Gfx::EdgeInsets inset = list.contentInset();
    inset.top = top;
    list.setContentInset(inset);
    // Scrolled to the top of the inset, as the kit leaves a new list.
    list.setContentOffset({ 0, -top }, false);
}

const std::shared_ptr<UI::View>& BaseVC::tableHeader()
{
    if (!m_tableHeader) {
        m_tableHeader = UI::View::make({ 0, 0, 0, 0 });
        m_tableHeader->setBackgroundColor(Gfx::Color::whiteColor());
    }
    return m_tableHeader;
}

const std::shared_ptr<UI::View>& BaseVC::footView()
{
    // The picture is made together with the view, so noneImg stays null until the first call here.
    // After setFootView nothing is made, and noneImg is whatever setNoneImg stored.
    if (!m_footView) {
        double width = UI::Screen::main().width();
        // The picture keeps a ratio of 720 to 260: a width of 360 gives 130, so the view is 230
        // high with the picture from 100 down.
        double pictureHeight = width * 260 / 720;
        m_footView = UI::View::make({ 0, 0, width, pictureHeight + 100 });
        m_footView->setClipsToBounds(false);
        m_noneImg = UI::ImageView::make({ 0, 100, width, pictureHeight });
        m_noneImg->setImage(UI::Image::named("qj_none2"));
        m_footView->addSubview(m_noneImg);
    }
    return m_footView;
}

void BaseVC::back()
{
    if (backFlag == "1") {
        dismissViewController(true);
        return;
    }
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void BaseVC::to_login()
{
    if (baseVCLoginOpener)
        baseVCLoginOpener();
}

std::shared_ptr<UI::ImageView> BaseVC::findHairlineImageViewUnder(const std::shared_ptr<UI::View>& view)
{
    if (!view)
        return nullptr;
    // An image view higher than 1 is no match, but its subviews are still searched.
    if (auto image = std::dynamic_pointer_cast<UI::ImageView>(view); image && view->bounds().height() <= 1)
        return image;
    for (auto& subview : view->subviews()) {
        if (auto found = findHairlineImageViewUnder(subview))
            return found;
    }
    return nullptr;
}
