/*
 * Fills a server row with its opening time and a button title for the game's type. Binding a game
 * sends its two start times and the current time to openLine, which swaps the date for a word when
 * the day is today or tomorrow.
 */
#include "catalogue/search/Search_Cell4.h"

#include "catalogue/search/Search_Cell4CellDelegate.h"
#include "kernel/models/GameModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

// The local calendar day after `now`'s, as "yyyyMMdd": noon of today plus a day stays inside
// tomorrow whatever a daylight-saving change does.
std::string searchTomorrow(std::int64_t now)
{
    std::string today = ToolClass::getDateFromTimestamp(now, Fnd::Str("yyyyMMdd"));
    // A 25-hour day puts noon plus 86400 seconds at 11:00 tomorrow and a 23-hour day at 13:00,
    // both on the right date.
    auto noon = Fnd::DateFormatter::parse(today + " 12", "yyyyMMdd HH");
    std::int64_t next = noon ? static_cast<std::int64_t>(*noon) + 86400 : now + 86400;
    return ToolClass::getDateFromTimestamp(next, Fnd::Str("yyyyMMdd"));
}

}

std::shared_ptr<Search_Cell4> Search_Cell4::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<Search_Cell4>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

// The day word depends on `begin` alone, while the printed date and time come from `serverBegin`.
// With `begin` today and a stamp of "03月05日 20:30" the result is "今日 20:30".
std::string Search_Cell4::openLine(std::int64_t begin, std::int64_t serverBegin, std::int64_t now)
{
    std::string today = ToolClass::getDateFromTimestamp(now, Fnd::Str("yyyyMMdd"));
    std::string beginDay = ToolClass::getDateFromTimestamp(begin, Fnd::Str("yyyyMMdd"));
    std::string stamp = ToolClass::getDateFromTimestamp(serverBegin, Fnd::Str("MM月dd日 HH:mm"));
    auto blank = stamp.find(' ');
    // Without a blank, find returns npos and substr keeps the whole stamp as the date.
    std::string datePart = stamp.substr(0, blank);
    std::string timePart = blank == std::string::npos ? std::string() : stamp.substr(blank + 1);
    std::string day = datePart;
    if (beginDay == today)
        day = "今日";
    else if (beginDay == searchTomorrow(now))
        day = "明日";
    return day + " " + timePart;
}

void Search_Cell4::setGameModel(std::shared_ptr<GameModel> game)
{
    SearchBadgeCell::setGameModel(std::move(game));
    if (!m_gameModel)
        return;
    const GameModel& model = *m_gameModel;
    parts.lineLab->setText(openLine(Fnd::Json(model.begintime).int64Value(), Fnd::Json(model.server_begintime).int64Value(),
        ToolClass::getCurrentTime()));
    // Other types clear the title, so a reused row does not keep the last game's.
    if (model.game_type == 1 || model.game_type == 2)
        button->setTitle(ZMChineseConvert::languageAutoConvert("下载"));
    else if (model.game_type == 3)
        button->setTitle(ZMChineseConvert::languageAutoConvert("开始"));
    else
        button->setTitle("");
}
