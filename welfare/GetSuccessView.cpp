/*
 * Shows a small result box over a dark, see-through veil and takes itself away again. Initialising
 * builds the box with the just-claimed text, and setData can switch it to the already-claimed one.
 * Joining a parent view schedules the closing; the tap, the button and the timer all end in close,
 * which cancels the timer and removes the view.
 */
#include "welfare/GetSuccessView.h"

#include "core/texts/ZMChineseConvert.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "welfare/GetSuccessView_Delegate.h"

void GetSuccessView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    std::weak_ptr<GetSuccessView> weakSelf = sharedAs<GetSuccessView>();
    addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->close();
    }));

    double boxWidth = 260;
    // Subtracting 90, half the box height, centres it: in a 375 by 667 frame the box starts at
    // 57.5, 243.5.
    m_box = UI::View::make({ (frame.width() - boxWidth) / 2, frame.height() / 2 - 90, boxWidth, 180 });
    m_box->setBackgroundColor(Gfx::Color::whiteColor());
    m_box->layer().setCornerRadius(10);
    addSubview(m_box);
    auto mark = UI::Label::make({ boxWidth / 2 - 24, 20, 48, 48 });
    mark->setText("✓");
    mark->setFont(Gfx::Font::boldSystem(28));
    mark->setTextColor(Gfx::Color::whiteColor());
    mark->setTextAlignment(Gfx::TextAlignment::Center);
    mark->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    mark->layer().setCornerRadius(24);
    mark->setClipsToBounds(true);
    // The mark has to stay the box's first subview, because setData reaches it through front() to
    // recolour it.
    m_box->addSubview(mark);
    m_text = UI::Label::make({ 10, 78, boxWidth - 20, 24 });
    m_text->setFont(Gfx::Font::system(16));
    m_text->setTextAlignment(Gfx::TextAlignment::Center);
    m_box->addSubview(m_text);
    m_seeButton = UI::Button::make({ 40, 120, boxWidth - 80, 36 });
    m_seeButton->setTitle(ZMChineseConvert::languageAutoConvert("查看我的优惠券"));
    m_seeButton->setTitleColor(Gfx::Color::whiteColor());
    m_seeButton->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    m_seeButton->layer().setCornerRadius(18);
    m_seeButton->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->seeClick();
    }, UI::ControlEventTouchUpInside);
    m_box->addSubview(m_seeButton);
    // Comes last because it writes to m_text and to the mark inside m_box.
    setData(false);
}

void GetSuccessView::layoutSubviews()
{
    UI::View::layoutSubviews();
    auto size = bounds().size;
    auto box = m_box->frame();
    m_box->setFrame({ (size.width - box.width()) / 2, size.height / 2 - box.height() / 2, box.width(), box.height() });
}

void GetSuccessView::setData(bool alreadyClaimed)
{
    m_alreadyClaimed = alreadyClaimed;
    m_text->setText(ZMChineseConvert::languageAutoConvert(alreadyClaimed ? "您已领取过该优惠券" : "领取成功"));
    m_text->setTextColor(Gfx::Color::rgb(alreadyClaimed ? 0x666666 : 0x288DFF));
    m_box->subviews().front()->setBackgroundColor(Gfx::Color::rgb(alreadyClaimed ? 0x999999 : 0x288DFF));
}

void GetSuccessView::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    // superview() is null once the view has left its parent, when there is nothing to close; the
    // flag keeps a second attachment from scheduling another close.
    if (!superview() || m_closeScheduled)
        return;
    m_closeScheduled = true;
    std::weak_ptr<GetSuccessView> weakSelf = sharedAs<GetSuccessView>();
    // The view and the name "close" identify this delayed call, and close() cancels it with the
    // same pair.
    Fnd::RunLoop::main().performAfterDelay(shared_from_this(), "close", closeDelay, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    });
}

void GetSuccessView::seeClick()
{
    // The delegate is held weakly and may be gone; the view closes either way.
    if (auto delegate = m_delegate.lock())
        delegate->seeGetSuccess();
    close();
}

void GetSuccessView::close()
{
    Fnd::RunLoop::main().cancelPerform(this, "close");
    removeFromSuperview();
}
