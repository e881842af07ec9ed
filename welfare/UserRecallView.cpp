/*
 * Builds a pop-up that announces an offer and leads to its web page. setData keeps the offer's
 * data, since pressing the button later stores a value from it. Both buttons end in close, but
 * only the action button records the offer and opens the page.
 */
#include "welfare/UserRecallView.h"

#include "core/screens/JumpToAppointVC.h"
#include "core/startup/AppDelegate.h"
#include "core/texts/ZMChineseConvert.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "welfare/RecallPopParts.h"

void UserRecallView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    double boxWidth = 280;
    auto box = RecallPopParts::addBox(*this, boxWidth, 230, 130, Gfx::Color::rgb(0xFFF3E0));
    RecallPopParts::addTitle(*box, { 0, 24, boxWidth, 30 }, ZMChineseConvert::languageAutoConvert("老友回归福利"), 22,
        Gfx::Color::rgb(0xE8382F));
    m_endTime = UI::Label::make({ 10, 80, boxWidth - 20, 24 });
    m_endTime->setFont(Gfx::Font::system(13));
    m_endTime->setTextColor(Gfx::Color::rgb(0x666666));
    m_endTime->setTextAlignment(Gfx::TextAlignment::Center);
    box->addSubview(m_endTime);

    std::weak_ptr<UserRecallView> weakSelf = sharedAs<UserRecallView>();
    // The handler's locked pointer keeps the view alive until openRecall returns, even though
    // close detaches it halfway through.
    m_openButton = RecallPopParts::addActionButton(*box, { 40, 150, boxWidth - 80, 44 },
        ZMChineseConvert::languageAutoConvert("去看看"), Gfx::Color::rgb(0xE8382F), weakSelf, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->openRecall();
        });
    RecallPopParts::addCloseButton(*this, *box, weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    });
}

void UserRecallView::setData(const Fnd::Json& data)
{
    m_data = data;
    m_endTime->setText(ZMChineseConvert::languageAutoConvert("活动截止：" + ToolClass::dataChangeString(data["endtime"])));
}

void UserRecallView::openRecall()
{
    // Stored before leaving for the page. Dismissing with the close button skips this, so the
    // setting then keeps its earlier value.
    Fnd::UserDefaults::standard().setString(addTimeKey, Fnd::Str(ToolClass::dataChangeString(m_data["add_time"])));
    // The pop-up is detached first, so it no longer covers the screen when the web page is
    // presented.
    close();
    JumpToAppointVC::home_to_webVC(Fnd::Str(AppDelegate::shared().userRecallUrl), Fnd::Str("1"));
}

void UserRecallView::close()
{
    removeFromSuperview();
}
