/*
 * Makes wrapping labels whose height follows their text, so that callers can stack them by frame.
 */
#include "account/realname/AccountNoteLabel.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "platform/ui/Label.h"

#include <algorithm>

std::shared_ptr<UI::Label> AccountNoteLabel::make(const Fnd::Str& text, const Gfx::Font& font, const Gfx::Color& color,
    double x, double y, double width)
{
    auto label = UI::Label::make({ x, y, width, 0 });
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setTextColor(color);
    label->setText(ZMChineseConvert::languageAutoConvert(text));
    // Comes after font and text, because both decide the measured height; the label was made with
    // height 0.
    fitHeight(*label);
    return label;
}

void AccountNoteLabel::fitHeight(UI::Label& label)
{
    auto frame = label.frame();
    auto fitted = label.sizeThatFits({ frame.width(), maxFittedHeight });
    // The cap is applied again to the result: a text measured at 420 still gets 300, and one at 90
    // keeps 90.
    label.setFrame({ frame.x(), frame.y(), frame.width(), std::min(fitted.height, maxFittedHeight) });
}
