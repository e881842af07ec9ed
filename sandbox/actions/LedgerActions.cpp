/*
 * Keeps the users' coin and points balances in step with their ledgers, lists those ledgers by
 * page, and takes in PayPal appeals with their pictures. Changes come in through moveCoins and
 * movePoints, which check the balance, update the users row and then add a signed ledger row;
 * ledgerPage later reads these rows back. The ledger names "gold" and "points" and the directions
 * 1 for income and 2 for expense tie writers and readers together. An appeal is checked
 * completely, first its text, then its files, then the day's quotas, before its first row is
 * stored.
 */
#include "sandbox/actions/LedgerActions.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/UserIcons.h"
#include "sandbox/actions/UserText.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The highest number accepted after "upload_pic" in a file's part name.
constexpr int maxPictures = 6;
// An appeal's document pictures, and what one user may send a platform day.
constexpr std::size_t appealPictureBytes = 4 * 1024 * 1024;
// Counted over appeals already stored, so the fifth of a day still passes and the sixth is
// refused.
constexpr std::int64_t appealsPerDay = 5;
// Equals six pictures of the full 4 MiB. Since only a sum above the limit is refused, one appeal
// of that size just fits and leaves no room for another picture that day.
constexpr std::int64_t appealBytesPerDay = 24 * 1024 * 1024;

// Compact output. The replace handler swaps invalid UTF-8 for the replacement character, where the
// default handler would throw on such text in a remark or note.
std::string ledgerDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A whole number in [low, high] sent as decimal text.
std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t low, std::int64_t high)
{
    // Nine digits at most keeps std::stoll far from overflow. Signs, spaces and decimal points are
    // refused, and leading zeros count as digits: "007" gives 7, while ten digits are refused
    // whatever their value.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t value = std::stoll(text);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Reads an integer column and gives 0 when the value is of another type. The column itself must be
// in the row, since at() throws on a missing one.
std::int64_t number(const Database::Row& row, const std::string& column)
{
    const auto& value = row.at(column);
    return std::holds_alternative<std::int64_t>(value) ? std::get<std::int64_t>(value) : 0;
}

// A points amount goes as a number when it is a whole one ("50" → 50), as text otherwise.
Json pointsAmount(const std::string& text)
{
    // The minus sign is taken off first because wholeNumber accepts digits only: "-10" becomes 10
    // and is then negated to -10.
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    // Text that is not plain digits falls through unchanged, so "12.5" stays text, and "+20" stays
    // text and keeps its plus sign.
    if (auto value = wholeNumber(digits, 0, 999'999'999))
        return negative ? -*value : *value;
    return text;
}

// One page of a ledger: "type" 1 income or 2 expense, "page" from 1, "pagecount" rows a page.
// A page without rows answers "data" "" (no more rows).
Reply ledgerPage(HandlerContext& context, const char* ledger)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    // A missing or unknown direction is an error, not a list of both kinds; "3" fails the range 1
    // to 2.
    auto direction = wholeNumber(context.request.value("type"), 1, 2);
    if (!direction)
        return Reply::error("参数错误");
    const Paging paging = Paging::of(context.request, 12);
    // The id settles the order of rows written in the same second. Without it, LIMIT and OFFSET
    // could repeat or skip such rows between pages.
    auto rows = context.database.query("SELECT * FROM ledger_entries WHERE uid = ? AND ledger = ? AND direction = ? "
                                       "ORDER BY logtime DESC, id DESC LIMIT ? OFFSET ?",
        { uid, std::string(ledger), *direction, paging.size, paging.offset });
    // The third argument is JSON text, so the escaped quotes send an empty string as "data" in
    // place of an empty array.
    if (rows.empty())
        return Reply::envelope("ok", "", "\"\"");
    // The two ledgers share a table but not their field names. In the points ledger the stored
    // remark goes out as "type_name" and the stored content as "remark", so the same column
    // appears under different names in the two answers.
    const bool coins = std::string(ledger) == "gold";
    Json data = Json::array();
    for (const auto& row : rows) {
        Json record;
        if (coins) {
            record["logtime"] = number(row, "logtime");
            record["jiapingtaibi"] = Database::text(row, "amount");
            record["order_total"] = Database::text(row, "order_total");
            record["togamestatus"] = number(row, "togamestatus");
            record["remark"] = Database::text(row, "remark");
            record["content"] = Database::text(row, "content");
        } else {
            record["add_time"] = number(row, "logtime");
            record["amount"] = pointsAmount(Database::text(row, "amount"));
            record["type_name"] = Database::text(row, "remark");
            record["remark"] = Database::text(row, "content");
        }
        data.push_back(std::move(record));
    }
    return Reply::ok(ledgerDump(data));
}

// The name passed on selects the rows by their ledger column and must match the word that
// addCoinRow and movePoints write there.
Reply goldRecord(HandlerContext& context) { return ledgerPage(context, "gold"); }

Reply pointsRecord(HandlerContext& context) { return ledgerPage(context, "points"); }

// "community_actnum_balance": one page of the user's vitality changes, newest first; a page
// without rows answers "data" "".
Reply vitalityRecord(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const Paging paging = Paging::of(context.request, 12);
    // Vitality has its own table and no direction filter, so gains and losses come mixed in one
    // list.
    auto rows = context.database.query("SELECT * FROM vitality_entries WHERE uid = ? ORDER BY add_time DESC, id DESC LIMIT ? OFFSET ?",
        { uid, paging.size, paging.offset });
    if (rows.empty())
        return Reply::envelope("ok", "", "\"\"");
    Json data = Json::array();
    for (const auto& row : rows)
        data.push_back({ { "add_time", number(row, "add_time") }, { "amount", pointsAmount(Database::text(row, "amount")) },
            { "type_name", Database::text(row, "type_name") }, { "remark", Database::text(row, "remark") } });
    return Reply::ok(ledgerDump(data));
}

// "paypal_verify": the appeal (realname, email) with one to six document pictures sent as the
// files "upload_pic1" ... "upload_pic6", each a JPEG or PNG picture of at most
// appealPictureBytes; a user files at most appealsPerDay appeals and appealBytesPerDay bytes of
// their pictures a platform day.
Reply paypalVerify(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string realname = context.request.value("realname");
    const std::string email = context.request.value("email");
    if (realname.empty())
        return Reply::error("请输入姓名");
    if (auto refused = UserText::refuseLong(context.request, { "realname", "email" }))
        return *refused;
    if (email.find('@') == std::string::npos || email.find('.') == std::string::npos)
        return Reply::error("请输入正确的Email");
    // Collects the part names seen so far, which catches a name sent twice and shows after the
    // loop whether there was a file at all.
    std::set<std::string> names;
    std::int64_t bytes = 0;
    for (const auto& file : context.files) {
        // The name must start with "upload_pic", which is 10 characters long, so substr(10) is the
        // number behind it: "upload_pic3" gives "3", while "upload_pic7" is out of range. insert()
        // reports false for a name already seen.
        if (file.name.rfind("upload_pic", 0) != 0 || !wholeNumber(file.name.substr(10), 1, maxPictures) || !names.insert(file.name).second)
            return Reply::error("图片参数错误");
        if (!UserText::fits(file.fileName) || !UserText::fits(file.contentType))
            return UserText::tooLong();
        if (file.bytes.empty())
            return Reply::error("图片不能为空");
        if (file.bytes.size() > appealPictureBytes)
            return Reply::error("图片过大");
        // The type is judged from the picture's bytes, not from the content type the client
        // declares.
        if (!UserIcons::pictureType(file.bytes))
            return Reply::error("图片格式错误");
        bytes += static_cast<std::int64_t>(file.bytes.size());
    }
    if (names.empty())
        return Reply::error("请上传有效证件照");
    Database& database = context.database;
    const std::int64_t now = context.clock.now();
    const std::int64_t day = Clock::dayStart(now);
    // The user and the half-open span from the start of the day to the start of the next. Both
    // quota queries use this list, so their placeholders must keep the order uid, start, end.
    const std::vector<Database::Value> today { uid, day, day + Clock::daySeconds };
    auto appeals = database.query("SELECT COUNT(*) AS n FROM paypal_appeals WHERE uid = ? AND logtime >= ? AND logtime < ?", today);
    if (Database::integer(appeals.at(0), "n") >= appealsPerDay)
        return Reply::error("今天已经提交了很多次申诉了，明天再来吧");
    // SUM over no rows is NULL in SQL, and COALESCE turns that into 0 for the first appeal of the
    // day.
    auto stored = database.query("SELECT COALESCE(SUM(p.size), 0) AS n FROM paypal_appeal_pictures p "
                                 "JOIN paypal_appeals a ON a.id = p.appeal_id WHERE a.uid = ? AND a.logtime >= ? AND a.logtime < ?",
        today);
    if (Database::integer(stored.at(0), "n") + bytes > appealBytesPerDay)
        return Reply::error("今天上传的图片太多了，明天再来吧");
    // The appeal goes in first because its pictures refer to its id. That id is read before the
    // loop, as lastInsertId would afterwards give the id of a picture.
    database.run("INSERT INTO paypal_appeals (uid, realname, email, logtime) VALUES (?, ?, ?, ?)", { uid, realname, email, now });
    const std::int64_t appeal = database.lastInsertId();
    for (const auto& file : context.files)
        database.run("INSERT INTO paypal_appeal_pictures (appeal_id, part_name, file_name, content_type, bytes, size) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
            { appeal, file.name, file.fileName, file.contentType, file.bytes, static_cast<std::int64_t>(file.bytes.size()) });
    return Reply::ok({}, "提交成功");
}

}

// Writes the ledger row only and leaves users.coins alone. The amount is stored just as given, so
// the caller supplies the sign; moveCoins does both parts.
void LedgerActions::addCoinRow(Database& database, const CoinRow& row)
{
    database.run("INSERT INTO ledger_entries (uid, ledger, direction, logtime, amount, order_total, remark, content, togamestatus) "
                 "VALUES (?, 'gold', ?, ?, ?, ?, ?, ?, ?)",
        { row.uid, std::int64_t { row.income ? 1 : 2 }, row.logtime, row.jiapingtaibi, row.orderTotal, row.remark, row.content,
            std::int64_t { row.togamestatus } });
}

// Takes the row by value because it fills in the signed amount itself, replacing what the caller
// put in jiapingtaibi.
bool LedgerActions::moveCoins(Database& database, CoinRow row, const std::string& amount)
{
    // The comparison is done in SQL on values cast to REAL, so "9.00" against "10" is compared as
    // numbers and not as text. An income needs only that the user exists.
    auto users = database.query("SELECT CAST(coins AS REAL) >= CAST(? AS REAL) AS enough FROM users WHERE uid = ?", { amount, row.uid });
    if (users.empty() || (!row.income && std::get<std::int64_t>(users.front().at("enough")) == 0))
        return false;
    // The first parameter is the sign. An expense of "30" from "100.00" computes 100 + -1 * 30 and
    // stores "70.00", and the ledger row then shows "-30".
    database.run("UPDATE users SET coins = printf('%.2f', CAST(coins AS REAL) + ? * CAST(? AS REAL)) WHERE uid = ?",
        { std::int64_t { row.income ? 1 : -1 }, amount, row.uid });
    row.jiapingtaibi = (row.income ? "+" : "-") + amount;
    addCoinRow(database, row);
    return true;
}

std::int64_t LedgerActions::points(Database& database, std::int64_t uid)
{
    auto users = database.query("SELECT integral FROM users WHERE uid = ?", { uid });
    return users.empty() ? 0 : std::get<std::int64_t>(users.front().at("integral"));
}

bool LedgerActions::movePoints(Database& database, std::int64_t uid, std::int64_t delta, std::int64_t logtime,
    const std::string& remark, const std::string& content)
{
    auto users = database.query("SELECT integral FROM users WHERE uid = ?", { uid });
    // Spending down to exactly 0 is allowed: a balance of 10 with delta -10 passes, while a
    // balance of 5 gives -5 and is refused before anything is written.
    if (users.empty() || std::get<std::int64_t>(users.front().at("integral")) + delta < 0)
        return false;
    database.run("UPDATE users SET integral = integral + ? WHERE uid = ?", { delta, uid });
    // std::to_string already writes the minus sign, so only the plus is added. A delta of 0 counts
    // as income and is written as "+0".
    database.run("INSERT INTO ledger_entries (uid, ledger, direction, logtime, amount, remark, content) "
                 "VALUES (?, 'points', ?, ?, ?, ?, ?)",
        { uid, std::int64_t { delta >= 0 ? 1 : 2 }, logtime, (delta >= 0 ? "+" : "") + std::to_string(delta), remark, content });
    return true;
}

void registerLedgerActions(HandlerTable& table)
{
    table.add("gold_record", goldRecord);
    table.add("community_integral_balance", pointsRecord);
    table.add("community_actnum_balance", vitalityRecord);
    table.add("paypal_verify", paypalVerify);
}

}
