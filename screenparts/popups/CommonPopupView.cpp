/*
 * Builds a one-picture pop-up and controls the order in which it goes away. Initialisation dims
 * the view and raises the application's pop-up count; setData then reads one entry, lays out the
 * picture and wires the taps. Both ways out, close and btnClick, first tell the owner the next
 * index and end in leave, which gives the count back.
 */
#include "screenparts/popups/CommonPopupView.h"

#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace {

double commonPopupFloatValue(const Fnd::Json& value)
{
    return static_cast<float>(Fnd::Json(ToolClass::dataChangeString(value)).doubleValue());
}

}

void CommonPopupView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    AppDelegate::shared().popWindowCountManage(1);
    m_counted = true;
    setBackgroundColor(Gfx::Color::black().withAlpha(0.6));
}

void CommonPopupView::setData(const Fnd::Json& list, int n)
{
    // Reported through popCloseClick as the index to show next: entry 0 reports 1.
    m_popCount = n + 1;
    const Fnd::Json& entry = list[n];
    m_jump_page_type = entry["page_type"].isText() ? Fnd::Str(entry["page_type"].text()) : Fnd::Str::nil();
    m_jumpParam = entry["param"];

    auto& screen = UI::Screen::main();
    double width = screen.width();
    double height = screen.height();
    double w = commonPopupFloatValue(entry["width_v"]);
    double h = commonPopupFloatValue(entry["height_v"]);
    // A width of 10 or less replaces both sizes: on a screen 400 wide the picture becomes a 240 by
    // 240 square, whatever height_v says.
    if (w <= 10) {
        w = width * 0.6;
        h = width * 0.6;
    }
    // The buttons are subviews of this view, so their handlers hold it weakly; a strong capture
    // would form a cycle.
    std::weak_ptr<CommonPopupView> weak = sharedAs<CommonPopupView>();

    auto background = UI::Button::buttonWithType(UI::ButtonType::Custom);
    background->setFrame({ 0, 0, width, height });
    background->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    // Added first so that it lies under the picture, whose own button takes the taps there.
    addSubview(background);

    Gfx::Rect picture { width / 2 - w / 2, height / 2 - h / 2, w, h };
    std::string closePosition = ToolClass::dataChangeString(entry["close_pos"]);
    Gfx::Rect closeFrame;
    // The picture shifts before the button is placed from its edge. With fit at scale 1 and a
    // picture top of 200, "1" moves the top to 210 and puts the button at 170 to 210, touching it.
    if (closePosition == "1") {
        picture.origin.y += screen.fit(10);
        closeFrame = { width - screen.fit(50), picture.minY() - screen.fit(40), screen.fit(40), screen.fit(40) };
    } else if (closePosition == "2") {
        picture.origin.y -= screen.fit(10);
        closeFrame = { width / 2 - screen.fit(20), picture.maxY() + screen.fit(10), screen.fit(40), screen.fit(40) };
    }

    pictureView = UI::ImageView::make(picture);
    pictureView->setImageWithURL(entry["pic"].isText() ? entry["pic"].text() : std::string());
    addSubview(pictureView);
    auto pictureButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
    pictureButton->setFrame(picture);
    pictureButton->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->btnClick();
    }, UI::ControlEventTouchUpInside);
    addSubview(pictureButton);

    if (closePosition == "1" || closePosition == "2") {
        closeButton = UI::Button::buttonWithType(UI::ButtonType::Custom);
        closeButton->setFrame(closeFrame);
        closeButton->setImage(UI::Image::named("coupon_2_close"));
        closeButton->addTarget(weak, [weak] {
            if (auto self = weak.lock())
                self->close();
        }, UI::ControlEventTouchUpInside);
        addSubview(closeButton);
    }
}

void CommonPopupView::close()
{
    // Keeps the view alive to the end, as the callback or the removal may drop the last other
    // reference.
    auto self = sharedAs<CommonPopupView>();
    if (popCloseClick)
        popCloseClick(m_popCount);
    leave();
}

void CommonPopupView::btnClick()
{
    auto self = sharedAs<CommonPopupView>();
    // Runs before leave, so a next pop-up made in the callback is counted before this one gives
    // its count back.
    if (popCloseClick)
        popCloseClick(m_popCount);
    bool hasJump = !m_jump_page_type.isNil() && !m_jump_page_type.isEmpty() && m_jump_page_type != "(null)";
    if (hasJump)
        JumpToAppointVC::jumpToAppointVC(m_jump_page_type, m_jumpParam, "1");
    leave();
}

void CommonPopupView::leave()
{
    // The flag makes a repeated call harmless to the count: only the first one subtracts.
    if (m_counted) {
        m_counted = false;
        AppDelegate::shared().popWindowCountManage(-1);
    }
    removeFromSuperview();
}
