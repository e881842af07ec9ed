/*
 * Supplies the dimmed background, the white card and the shared parts that gift pop-ups assemble.
 * A subclass calls makeCard first, since the other building helpers add to the card without
 * checking it and two of them take its width at that moment.
 */
#include "gamedetail/gifts/GiftPopView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void GiftPopView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    // The alpha belongs to the colour and not to the view, so the card on top stays opaque.
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
}

// Static and without access to a pop-up, so copying cannot close one.
void GiftPopView::copyCode(const std::string& code)
{
    Svc::Pasteboard::general().setString(Fnd::Str(code));
    ToolClass::showMessage(DetailTexts::converted(DetailTexts::gameDetail(68)));
}

void GiftPopView::makeCard(const Gfx::Rect& frame)
{
    m_card = DetailViews::box(this, frame, 0xFFFFFF);
    DetailViews::round(*m_card, 5);
}

void GiftPopView::addTitleBar(double pictureX, std::shared_ptr<const Gfx::Image> picture, const Fnd::Str& title, double titleWidth)
{
    const double width = m_card->frame().width();
    DetailViews::box(m_card.get(), { 0, 0, width, 40 }, 0x288DFF);
    DetailViews::picture(m_card.get(), { pictureX, 10, 20, 20 }, std::move(picture));
    // Starts 25 right of the picture's left edge, which is its width of 20 and a gap of 5: a
    // picture at 80 puts the title at 105.
    auto label = DetailViews::label(m_card.get(), { pictureX + 25, 0, titleWidth, 40 }, title, Gfx::Font::system(16), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    label->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
}

std::shared_ptr<UI::Button> GiftPopView::addOutlinedButton(
    const Gfx::Rect& frame, const Fnd::Str& title, double radius, std::function<void()> action)
{
    auto button = DetailViews::button(m_card.get(), frame, title, Gfx::Font::system(13), 0x288DFF, std::move(action));
    DetailViews::border(*button, 1, 0x288DFF);
    button->layer().setCornerRadius(radius);
    return button;
}

// The footer is 50 high, so it ends flush with the card when y is the card's height less 50, as
// 160 is on a card of 210.
void GiftPopView::addCloseFooter(double y)
{
    const double width = m_card->frame().width();
    auto footer = DetailViews::box(m_card.get(), { 0, y, width, 50 }, 0xF2F2F2);
    // The pop-up keeps this button in m_closeButton, so a strong capture would form a cycle and it
    // would never be freed.
    std::weak_ptr<GiftPopView> weakSelf = sharedAs<GiftPopView>();
    m_closeButton = DetailViews::button(footer.get(), { 50, 10, width - 100, 30 }, DetailTexts::converted(DetailTexts::recharge(38)),
        Gfx::Font::system(15), 0x999999, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->close();
        });
    m_closeButton->setBackgroundColor(Gfx::Color::whiteColor());
}
