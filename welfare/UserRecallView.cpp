#include "welfare/UserRecallView.h"

#include "core/screens/JumpToAppointVC.h"
#include "core/startup/AppDelegate.h"
#include "core/texts/ZMChineseConvert.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void UserRecallView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    double boxWidth = 280;
    auto box = UI::View::make({ (frame.width() - boxWidth) / 2, frame.height() / 2 - 130, boxWidth, 230 });
    box->setBackgroundColor(Gfx::Color::rgb(0xFFF3E0));
    box->layer().setCornerRadius(12);
    addSubview(box);
    auto title = UI::Label::make({ 0, 24, boxWidth, 30 });
    title->setText(ZMChineseConvert::languageAutoConvert("老友回归福利"));
    title->setFont(Gfx::Font::boldSystem(22));
    title->setTextColor(Gfx::Color::rgb(0xE8382F));
    title->setTextAlignment(Gfx::TextAlignment::Center);
    box->addSubview(title);
    m_endTime = UI::Label::make({ 10, 80, boxWidth - 20, 24 });
    m_endTime->setFont(Gfx::Font::system(13));
    m_endTime->setTextColor(Gfx::Color::rgb(0x666666));
    m_endTime->setTextAlignment(Gfx::TextAlignment::Center);
    box->addSubview(m_endTime);

    std::weak_ptr<UserRecallView> weakSelf = sharedAs<UserRecallView>();
    m_openButton = UI::Button::make({ 40, 150, boxWidth - 80, 44 });
    m_openButton->setTitle(ZMChineseConvert::languageAutoConvert("去看看"));
    m_openButton->setTitleColor(Gfx::Color::whiteColor());
    m_openButton->setBackgroundColor(Gfx::Color::rgb(0xE8382F));
    m_openButton->layer().setCornerRadius(22);
    m_openButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->openRecall();
    }, UI::ControlEventTouchUpInside);
    box->addSubview(m_openButton);

    auto closeButton = UI::Button::make({ frame.width() / 2 - 16, box->frame().maxY() + 20, 32, 32 });
    closeButton->setTitle("×");
    closeButton->setTitleColor(Gfx::Color::whiteColor());
    closeButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    addSubview(closeButton);
}

void UserRecallView::setData(const Fnd::Json& data)
{
    m_data = data;
    m_endTime->setText(ZMChineseConvert::languageAutoConvert("活动截止：" + ToolClass::dataChangeString(data["endtime"])));
}

void UserRecallView::openRecall()
{
    Fnd::UserDefaults::standard().setString(addTimeKey, Fnd::Str(ToolClass::dataChangeString(m_data["add_time"])));
    close();
    JumpToAppointVC::home_to_webVC(Fnd::Str(AppDelegate::shared().userRecallUrl), Fnd::Str("1"));
}

void UserRecallView::close()
{
    removeFromSuperview();
}
