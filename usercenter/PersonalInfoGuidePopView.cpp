#include "usercenter/PersonalInfoGuidePopView.h"

#include "core/startup/AppDelegate.h"
#include "core/texts/ZMChineseConvert.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"

void PersonalInfoGuidePopView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    m_agreeButton = UI::Button::make({ frame.width() / 2 - 100, frame.height() / 2 - 22, 200, 44 });
    m_agreeButton->setTitle(ZMChineseConvert::languageAutoConvert("同意"));
    m_agreeButton->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    std::weak_ptr<PersonalInfoGuidePopView> weakSelf = sharedAs<PersonalInfoGuidePopView>();
    m_agreeButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->agree();
    }, UI::ControlEventTouchUpInside);
    addSubview(m_agreeButton);
}

void PersonalInfoGuidePopView::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}

void PersonalInfoGuidePopView::agree()
{
    Fnd::UserDefaults::standard().setString(agreedKey, Fnd::Str("1"));
    removeFromSuperview();
}
