/*
 * Builds a centred card with a picture title, a column of paragraphs and two buttons, and handles
 * its closing. make turns off the screen's swipe back and close turns it on again, so the view
 * should be taken away through close or ok. The paragraphs are measured one by one, and their sum
 * fixes the card's height and the place of the button bar. setLabel and setClose adjust a card
 * that has already been built.
 */
#include "screenparts/tips/QJTipView.h"

#include "screenparts/tips/TipCard.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

std::shared_ptr<QJTipView> QJTipView::make(
    const Gfx::Rect& frame, std::vector<std::string> ary, const Fnd::Str& title, const Fnd::Str& image)
{
    auto view = makeView<QJTipView>(frame);
    // Paired with close, which switches the gesture back on; removing the view directly would
    // leave it off.
    TipCard::setSwipeBackOfCurrentScreen(false);
    view->strAry = std::move(ary);
    // The two spaces set the title apart from the picture placed before it.
    view->titleStr = "  " + title.utf8();
    view->imageStr = image.utf8();
    view->build(frame);
    return view;
}

void QJTipView::build(const Gfx::Rect& frame)
{
    double W = UI::Screen::main().width();
    double H = UI::Screen::main().height();
    // Content widths come from the frame but the card's width from the screen, so the two match
    // when the frame is as wide as the screen.
    double d = frame.width() - 40;
    std::weak_ptr<QJTipView> weakSelf = sharedAs<QJTipView>();

    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    alphaView = UI::View::make(bounds());
    addSubview(alphaView);

    backView = UI::View::make();
    backView->setBackgroundColor(Gfx::Color::whiteColor());
    backView->layer().setCornerRadius(5);
    backView->setClipsToBounds(true);
    addSubview(backView);

    auto header = UI::View::make({ 0, 0, d, 40 });
    header->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    backView->addSubview(header);
    titleLab = UI::Label::make({ 0, 0, d, 40 });
    titleLab->setFont(Gfx::Font::system(16));
    // The picture centred on the capitals of a 20-point line.
    titleLab->setAttributedText(TipCard::pictureTitle(imageStr, { 0, (20 * 0.733 - 20) / 2, 20, 20 }, titleStr));
    titleLab->setTextAlignment(Gfx::TextAlignment::Center);
    header->addSubview(titleLab);

    // Height of a card without paragraphs. Otherwise it follows the text: heights of 30 and 50
    // move y from 60 to 95 to 150, giving D = 210 with the button bar starting at 170.
    double D = 120;
    if (!strAry.empty()) {
        double y = 60;
        Gfx::Font font = Gfx::Font::system(13);
        for (size_t i = 0; i < strAry.size(); ++i) {
            // Font, width and line spacing must match those given to the label below, or the text
            // would be cut off or leave a gap.
            double g = ToolClass::getSpaceLabelHeight(Fnd::Json(strAry[i]), font, d - 25, 0, 2).height;
            auto paragraph = UI::Label::make({ 20, y, d - 25, g });
            paragraph->setTextColor(Gfx::Color::rgb(0x333333));
            paragraph->setFont(font);
            paragraph->setNumberOfLines(0);
            // setLabel finds a paragraph by this tag, so the offset of 100 has to stay the same in
            // both places.
            paragraph->setTag(100 + static_cast<std::int64_t>(i));
            paragraph->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, font, strAry[i]));
            backView->addSubview(paragraph);
            y += g + 5;
        }
        D = y + 60;
    }

    btnView = UI::View::make({ 0, D - 40, W - 40, 40 });
    backView->addSubview(btnView);

    closeBtn = UI::Button::make({ 0, 0, d / 2, 40 });
    closeBtn->setBackgroundColor(Gfx::Color::whiteColor());
    auto& texts = LanguageManage::shared().rechargeTextData;
    // A missing table, or one with fewer than 39 entries, leaves the button without a title.
    closeBtn->setTitle(texts && texts->size() > 38 ? Fnd::Str((*texts)[38]) : Fnd::Str());
    closeBtn->setTitleColor(Gfx::Color::rgb(0x999999));
    closeBtn->titleLabel()->setFont(Gfx::Font::system(15));
    closeBtn->addAction(
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->close();
        },
        UI::ControlEventTouchUpInside);
    btnView->addSubview(closeBtn);

    okBtn = UI::Button::make({ d / 2, 0, d / 2, 40 });
    okBtn->setBackgroundColor(Gfx::Color::whiteColor());
    okBtn->setTitle(ZMChineseConvert::languageAutoConvert("前往参与"));
    okBtn->setTitleColor(Gfx::Color::rgb(0x288DFF));
    okBtn->titleLabel()->setFont(Gfx::Font::system(15));
    okBtn->addAction(
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->ok();
        },
        UI::ControlEventTouchUpInside);
    btnView->addSubview(okBtn);

    // The separators are added after the buttons, whose white backgrounds would otherwise cover
    // them.
    auto hairline = UI::View::make({ 0, 0, W, 0.5 });
    hairline->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    btnView->addSubview(hairline);
    line = UI::View::make({ d / 2, 0, 0.5, 40 });
    line->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    btnView->addSubview(line);

    // Set last because the height is known only after the paragraphs have been laid out.
    backView->setFrame({ 20, (H - D) / 2, W - 40, D });
}

// Turns the card into one with a single button: the close button takes the whole bar, and the
// divider and the other button are hidden.
void QJTipView::setClose()
{
    Gfx::Rect bar = btnView->bounds();
    closeBtn->setFrame({ 0, 0, bar.width(), 40 });
    line->setHidden(true);
    okBtn->setHidden(true);
}

void QJTipView::setLabel(std::int64_t n, const Gfx::AttributedText& attr)
{
    // A number without a paragraph, or a tag on another sort of view, changes nothing. The label
    // keeps its measured frame, so a longer text does not enlarge the card.
    if (auto label = std::dynamic_pointer_cast<UI::Label>(viewWithTag(n + 100)))
        label->setAttributedText(attr);
}

void QJTipView::close()
{
    TipCard::setSwipeBackOfCurrentScreen(true);
    removeFromSuperview();
}

void QJTipView::ok()
{
    // Holds the view until close has finished, even if okClick drops the last outside reference.
    // The callback runs while the card is still up.
    auto keepAlive = sharedView();
    if (okClick)
        okClick();
    close();
}
