/*
 * Turns a server's raw opening data into the day, time and colour a row displays.
 */
#include "catalogue/ServerOpenText.h"

#include "kernel/models/GameModel.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"

ServerOpenText::DayAndTime ServerOpenText::of(const Fnd::Str& begintime, const Fnd::Str& timeType, const char* pattern)
{
    std::string formatted = ToolClass::getDateFromTimestamp(Fnd::Json(begintime).int64Value(), Fnd::Str(pattern));
    // With the pattern "MM-dd HH:mm", "06-18 10:00" gives the day "06-18" and the time "10:00".
    // Without a space the whole text becomes the day and the time stays empty.
    auto space = formatted.find(' ');
    DayAndTime result;
    result.day = formatted.substr(0, space);
    result.time = space == std::string::npos ? std::string() : formatted.substr(space + 1);
    const std::string type = timeType.isNil() ? std::string() : timeType.utf8();
    if (type == "today")
        result.day = textAt(LanguageManage::shared().gameDetailTextData, 41);
    else if (type == "tomorrow")
        result.day = textAt(LanguageManage::shared().gameDetailTextData, 42);
    return result;
}

Gfx::Color ServerOpenText::buttonColor(const GameModel& game)
{
    if (!Fnd::isValidText(game.game_button_color))
        return ToolClass::colorWithHex(0x288DFF);
    return ToolClass::colorWithHexString(Fnd::Json(game.game_button_color)).value_or(Gfx::Color::clear());
}

const GameModel& ServerOpenText::noGame()
{
    // Made on first use and kept until the program ends, so the returned reference stays valid.
    static const GameModel empty;
    return empty;
}
