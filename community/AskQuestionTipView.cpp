/*
 * Shows the Q&A rules on a card over a dark veil, all built in initWithFrame. The paragraphs are
 * measured first, and the sum of their heights sets the height of the card and the place of the
 * button. rangesOf gives the coloured parts of each paragraph. A tap on the button runs close,
 * which takes the view off its superview.
 */
#include "community/AskQuestionTipView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <vector>

UI_REGISTER_CLASS(AskQuestionTipView)

std::vector<AskQuestionTipView::Range> AskQuestionTipView::rangesOf(int paragraph)
{
    // The offsets are tied to the wording of texts 444 and 445: { 23, 15 } colours units 23 to 37,
    // so a changed text needs new numbers.
    switch (paragraph) {
    case 1:
        return { { 23, 15, 0x288DFF } };
    case 2:
        return { { 1, 7, 0x9B9B9B }, { 14, 5, 0x9B9B9B } };
    default:
        return {};
    }
}

void AskQuestionTipView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    const double cardWidth = frame.width() - 60;
    card = UI::View::make({ 30, 0, cardWidth, 0 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::round(*card, 10);
    addSubview(card);
    DetailViews::label(card.get(), { 0, 30, cardWidth, 30 }, DetailTexts::userCenter(442), Gfx::Font::boldSystem(23), 0x232323,
        Gfx::TextAlignment::Center);

    double y = 80;
    const Gfx::Font font = Gfx::Font::system(14);
    const std::size_t texts[] = { 443, 444, 445 };
    for (int i = 0; i < 3; ++i) {
        const std::string text = DetailTexts::userCenter(texts[i]);
        // Font, width and spacing must match the drawn text below, or it is cut off; the two
        // helpers take 0 and 2 in opposite order.
        const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(text), font, cardWidth - 40, 0, 2).height;
        auto label = DetailViews::label(card.get(), { 20, y, cardWidth - 40, height }, "", font, 0x333333);
        label->setNumberOfLines(0);
        Gfx::AttributedText attributed = ToolClass::getAttributedStringWithLineSpace(2, 0, font, text);
        const std::size_t length = Fnd::Text16::length(text);
        for (const auto& range : rangesOf(i)) {
            // The text must have at least 38 units for { 23, 15 }; a shorter one stays uncoloured
            // there.
            if (range.location + range.length > length)
                continue;
            Gfx::TextAttributes coloured;
            coloured.color = ToolClass::colorWithHex(range.color);
            attributed.addAttributes({ range.location, range.length }, coloured);
        }
        label->setAttributedText(attributed);
        y += height + 15;
    }

    // Paragraphs 40, 60 and 20 high bring y to 245: the card is 315 high and the button spans 251
    // to 295.
    const double cardHeight = y + 70;
    card->setFrame({ 30, (UI::Screen::main().height() - cardHeight) / 2, cardWidth, cardHeight });
    auto button = QJGradientButton::make(Gfx::Rect { (cardWidth - 200) / 2, cardHeight - 64, 200, 44 });
    DetailViews::round(*button, 22);
    button->titleLab->setFont(Gfx::Font::system(16));
    button->titleLab->setText(Fnd::Str(DetailTexts::gameDetail(54)));
    DetailViews::box(button.get(), { 0, 0, UI::Screen::main().width(), 0.5 }, 0xEEEEEE);
    std::weak_ptr<AskQuestionTipView> weakSelf = sharedAs<AskQuestionTipView>();
    button->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    card->addSubview(button);
}

void AskQuestionTipView::close() { removeFromSuperview(); }
