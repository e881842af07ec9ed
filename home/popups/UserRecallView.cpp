/*
 * Shows a picture over a dimmed button that fills the screen, so that a tap leads to the offer.
 * The layout is made at initialisation, and setData later supplies the expiry line and the
 * add_time that getClick stores, so it should run before the pop-up is tapped.
 */
#include "home/popups/UserRecallView.h"

#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "screenparts/popups/PopCouponParts.h"
#include "home/popups/RecallPopParts.h"

void UserRecallView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::clear());
    auto& screen = UI::Screen::main();
    std::weak_ptr<UserRecallView> weakSelf = sharedAs<UserRecallView>();
    RecallPopParts::addDimButton(*this, 0.8, weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->getClick();
    });

    const double pictureWidth = screen.width() - screen.fit(32);
    // Keeps the picture's 671 to 763 proportions: a width of 343 gives a height of about 390.
    const double pictureHeight = pictureWidth * 763 / 671;
    auto picture = PopCouponParts::addPicture(
        *this, "user_recall_img", { screen.fit(16), screen.height() / 2 - pictureHeight / 2, pictureWidth, pictureHeight });
    // The picture and the label below lie over the dimmed button; with interaction off, taps on
    // them reach it.
    picture->setUserInteractionEnabled(false);

    m_tipLabel = UI::Label::make({ 0, picture->frame().maxY() + screen.fit(15), screen.width(), screen.fit(12) });
    m_tipLabel->setFont(Gfx::Font::system(screen.fit(11)));
    m_tipLabel->setTextColor(ToolClass::colorWithHex(0xDDDDDD));
    m_tipLabel->setTextAlignment(Gfx::TextAlignment::Center);
    m_tipLabel->setUserInteractionEnabled(false);
    addSubview(m_tipLabel);
}

void UserRecallView::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}

void UserRecallView::setData(const Fnd::Json& data)
{
    // Merges key by key, so a key from an earlier call stays when the new data lacks it.
    for (const auto& [key, value] : data.entries())
        m_data.set(key, value);
    // Going through text lets the end time arrive as a number or as a string.
    const std::int64_t end = Fnd::Json(ToolClass::dataChangeString(m_data["endtime"])).int64Value();
    const std::string line = ZMChineseConvert::languageAutoConvert(
        Fnd::format("将于%@过期", ToolClass::getDateFromTimestamp(end, Fnd::Str("yyyy-MM-dd"))));
    // The 10 and 2 fit the wording: the yyyy-MM-dd date has ten characters and follows the two of
    // "将于". A change to the text or the date format has to change them too.
    m_tipLabel->setAttributedText(ToolClass::labelColor(Fnd::Str(line), ToolClass::colorWithHex(0xFFF563), 10, 2));
}

void UserRecallView::getClick()
{
    // Stored here and not in closeClick, so closing the pop-up by itself does not record the
    // offer.
    Fnd::UserDefaults::standard().setString(addTimeKey, Fnd::Str(ToolClass::dataChangeString(m_data["add_time"])));
    JumpToAppointVC::home_to_userRecallPage();
    closeClick();
}

void UserRecallView::closeClick()
{
    RecallPopParts::close(*this);
}
