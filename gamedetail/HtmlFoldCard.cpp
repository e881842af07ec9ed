/*
 * Switches a card of HTML text between a folded and a full height. build lays out the title, the
 * text and the button in the folded state; toggle resizes the text and the inner view, moves the
 * button and passes the difference to reportShowMore, which the subclass implements. Until build
 * has run there is no button and toggle does nothing.
 */
#include "gamedetail/HtmlFoldCard.h"

#include "screenparts/views/CheckAllBtn.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "platform/ui/HtmlRichText.h"
#include "platform/ui/Label.h"

void HtmlFoldCard::build(const std::string& title, const std::string& html, const std::string& foldedTitle, double textTop, double textInset)
{
    m_foldedTitle = foldedTitle;
    setBackgroundColor(Gfx::Color::whiteColor());
    const double width = frame().width();
    m_innerView = UI::View::make({ 0, 0, width, frame().height() });
    addSubview(m_innerView);
    DetailViews::box(m_innerView.get(), { 0, 0, width, 0.5 }, 0xEEEEEE);
    DetailViews::label(m_innerView.get(), { 10, 15, 150, 25 }, DetailTexts::converted(title), Gfx::Font::boldSystem(16), 0x232323)
        ->setAdjustsFontSizeToFitWidth(true);
    m_textLab = UI::Label::make({ 10, textTop, width - textInset, foldedTextHeight });
    m_textLab->setNumberOfLines(0);
    m_textLab->setFont(Gfx::Font::system(12));
    UI::HtmlRichText::Style style;
    style.font = Gfx::Font::system(12);
    m_textLab->setAttributedText(UI::HtmlRichText::make(DetailTexts::converted(html), style));
    m_innerView->addSubview(m_textLab);
    std::weak_ptr<HtmlFoldCard> weakSelf = sharedAs<HtmlFoldCard>();
    m_moreBtn = CheckAllBtn::make({ 0, m_innerView->frame().height() - 30, width, 20 });
    m_moreBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->toggle();
    }, UI::ControlEventTouchUpInside);
    DetailViews::setUnfolded(*m_moreBtn, false, m_foldedTitle);
    m_innerView->addSubview(m_moreBtn);
}

void HtmlFoldCard::toggle()
{
    if (!m_moreBtn)
        return;
    // The text and the width never change: the full height is measured once.
    if (!m_fullHeight)
        m_fullHeight = m_textLab->attributedText() ? UI::HtmlRichText::heightForWidth(*m_textLab->attributedText(), frame().width() - 20) : 0;
    const double full = *m_fullHeight;
    // The button's selected state is the fold state; the card keeps no flag of its own.
    const bool unfolding = !m_moreBtn->isSelected();
    auto text = m_textLab->frame();
    auto inner = m_innerView->frame();
    double delta = 0;
    if (unfolding) {
        text.size.height = full;
        // Keeps the room around the text: in a 165-point card that is 165 - 80 = 85, so a text 200
        // high gives 285 and a delta of 120, and folding gives -120. A text only 50 high gives
        // -30: unfolding then shrinks the card.
        inner.size.height = full + (inner.height() - foldedTextHeight);
        delta = full - foldedTextHeight;
    } else {
        text.size.height = foldedTextHeight;
        inner.size.height = foldedHeight;
        delta = foldedTextHeight - full;
    }
    m_textLab->setFrame(text);
    m_innerView->setFrame(inner);
    auto button = m_moreBtn->frame();
    button.origin.y = inner.height() - 30;
    m_moreBtn->setFrame(button);
    DetailViews::setUnfolded(*m_moreBtn, unfolding, m_foldedTitle);
    // Comes last, so the owner is told when the inner layout is already final.
    reportShowMore(delta);
}
