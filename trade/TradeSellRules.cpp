/*
 * Checks and measures the selling form without touching a view: a submitted form either passes or
 * yields one converted message, while the other two functions compute a height and a shortened
 * text from their arguments alone.
 */
#include "trade/TradeSellRules.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"


Fnd::Str TradeSellRules::check(const Form& form)
{
    const char* failed = nullptr;
    // The chain stops at the first failure, so a form with neither game nor title reports only the
    // game.
    if (!form.hasGame)
        failed = "请先选择游戏";
    else if (form.server.empty())
        failed = "请输入区服信息";
    else if (form.server == "0")
        failed = "请输入正确的区服信息";
    else if (ToolClass::floatValue(form.price) < 6)
        failed = "出售价不低于6元";
    else if (form.title.empty())
        failed = "请输入标题";
    else if (form.pictures < 3)
        failed = "游戏截图不少于3张";
    if (!failed)
        return Fnd::Str::nil();
    return Fnd::Str(ZMChineseConvert::languageAutoConvert(failed));
}

double TradeSellRules::gridHeight(double itemHeight, std::size_t pictures)
{
    // Integer division leaves the add cell its place: 3 pictures give 0 and one row, 4 give 1 and
    // two rows, so 80-high items need 80 * 2 + 10 + 20 = 190.
    const double rows = static_cast<double>(pictures / 4);
    return itemHeight * (rows + 1) + rows * 10 + 20;
}

std::string TradeSellRules::cutToLimit(const std::string& text, std::size_t limit)
{
    if (Fnd::Text16::length(text) <= limit)
        return text;
    // An index inside a surrogate pair gives the pair's start.
    return text.substr(0, Fnd::Text16::utf8Offset(text, limit));
}
