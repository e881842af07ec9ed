/*
 * Shows a dimmed overlay with a card that explains the recharge total and is closed by its button.
 * All of it is built in initWithFrame: the notes are measured and stacked first, then the card
 * gets its height and the button its place from where the last note ended. close takes the overlay
 * out of its parent.
 */
#include "trade/TradeDetailTipView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <array>

namespace {

// The notes, each with the length of its grey tail.
struct TradeTipNote {
    const char* text;
    // Counted in characters from 0: here 19 is the opening bracket, and 19 to 24 are the six
    // characters "(仅供参考)".
    std::uint64_t greyFrom;
    std::uint64_t greyLength;
};
constexpr std::array<TradeTipNote, 1> tradeTipNotes { { { "实际充值为该游戏小号所有区服的总充值！(仅供参考)", 19, 6 } } };

}

void TradeDetailTipView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::black().withAlpha(0.4));
    const double W = frame.width();
    const double cardWidth = W - 60;
    auto card = DetailViews::box(this, { 30, 0, cardWidth, 0 }, 0xFFFFFF);
    DetailViews::round(*card, 10);

    auto title = DetailViews::label(card.get(), { 0, 30, cardWidth, 30 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(176)))),
        Gfx::Font::boldSystem(23), 0x232323, Gfx::TextAlignment::Center);
    double bottom = title->frame().maxY() + 5;
    const Gfx::Font font = Gfx::Font::system(14);
    for (const auto& note : tradeTipNotes) {
        const Fnd::Str text(DetailTexts::converted(Fnd::Str(note.text)));
        const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(text.utf8()), font, cardWidth - 40, 0, 2).height;
        auto label = DetailViews::label(card.get(), { 20, bottom + 15, cardWidth - 40, height }, Fnd::Str(), font, 0x333333);
        label->setNumberOfLines(0);
        auto attributed = ToolClass::getAttributedStringWithLineSpace(2, 0, font, text);
        Gfx::TextAttributes grey;
        grey.color = ToolClass::colorWithHex(0x9B9B9B);
        // The range was counted on the unconverted text, so it fits only while conversion keeps
        // the number of characters.
        attributed.addAttributes(Gfx::TextRange { note.greyFrom, note.greyLength }, grey);
        label->setAttributedText(attributed);
        bottom = label->frame().maxY();
    }
    // The 85 is a gap of 21, the button's 44 and a margin of 20: notes ending at 120 give a card
    // 205 high with the button from 141 to 185.
    const double cardHeight = bottom + 85;
    card->setFrame({ 30, (frame.height() - cardHeight) / 2, cardWidth, cardHeight });

    auto button = QJGradientButton::make(Gfx::Rect { (cardWidth - 200) / 2, cardHeight - 64, 200, 44 });
    button->titleLab->setText(Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::gameDetail(54)))));
    button->titleLab->setFont(Gfx::Font::system(16));
    DetailViews::round(*button, 22);
    std::weak_ptr<TradeDetailTipView> weak = weakAs<TradeDetailTipView>();
    button->addTarget(weak, [weak] {
        if (auto tip = weak.lock())
            tip->close();
    }, UI::ControlEventTouchUpInside);
    card->addSubview(button);
}

void TradeDetailTipView::close() { removeFromSuperview(); }
