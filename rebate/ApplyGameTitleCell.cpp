/*
 * Draws a coloured bar with a bold title next to it, as a heading row in a list. The layout is
 * done once, and setCellTitle replaces only the text, so the same cell can serve several headings.
 */
#include "rebate/ApplyGameTitleCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<ApplyGameTitleCell> ApplyGameTitleCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<ApplyGameTitleCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void ApplyGameTitleCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    // Sizes go through the same scaling as the list's row heights, so bar, title and row grow
    // together. Before scaling, the bar spans x 16 to 20 and the title starts at 25.
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    auto bar = DetailViews::box(contentView().get(), { fit(16), fit(20), fit(4), fit(24) }, 0x288DFF);
    m_titleLab = DetailViews::label(contentView().get(), { bar->frame().maxX() + fit(5), fit(20), fit(240), fit(25) }, Fnd::Str("我的游戏"),
        Gfx::Font::boldSystem(fit(18)), 0x222222);
}

void ApplyGameTitleCell::setCellTitle(const Fnd::Str& title) { m_titleLab->setText(Fnd::Str(DetailTexts::converted(title))); }
