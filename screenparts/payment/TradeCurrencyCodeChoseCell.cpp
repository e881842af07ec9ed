/*
 * Sizes and places one currency row from the number of entries alone; the JSON overload only
 * reduces its list to that number.
 */
#include "screenparts/payment/TradeCurrencyCodeChoseCell.h"

#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <algorithm>

std::shared_ptr<TradeCurrencyCodeChoseCell> TradeCurrencyCodeChoseCell::initWithReuseIdentifier(const std::string& identifier)
{
    return UI::TableViewCell::makeCell<TradeCurrencyCodeChoseCell>(UI::TableViewCellStyle::Default, identifier);
}

float TradeCurrencyCodeChoseCell::layoutHeight(std::size_t count)
{
    // Up to 5 entries get 410 / 5 = 82 each, 10 get 41; the floor also prevents a division by
    // zero.
    return 410.0f / static_cast<float>(std::max<std::size_t>(count, 5));
}

Gfx::Font TradeCurrencyCodeChoseCell::nameFont() const
{
    return Gfx::Font::boldSystem(UI::Screen::fitted(18));
}

void TradeCurrencyCodeChoseCell::setShowDate(const Fnd::Json& list)
{
    setShowDate(list.isArray() ? list.size() : 0);
}

void TradeCurrencyCodeChoseCell::setShowDate(std::size_t count)
{
    if (count == 0) {
        setContentHidden(true);
        return;
    }
    // The three views are shown one by one because setContentHidden(false) would also show the
    // separator and undo setCellLine.
    headImg->setHidden(false);
    nameLab->setHidden(false);
    img->setHidden(false);
    float h = layoutHeight(count);
    // Centres the 30-high logo: a height of 82 gives y = 26. The name then starts at 16 + 35 + 10
    // = 61.
    headImg->setFrame(Gfx::Rect { 16, h / 2 - 15, 35, 30 });
    layoutRow(h, headImg->frame().maxX() + 10, UI::Screen::main().width() - 100);
}
