/*
 * Serves the customer-service contact setting, the feedback form and the list of answers a user
 * has received. The form takes two calls: one lists the categories, the other stores a text under
 * one of their ids after checking it again. Both feedback calls and the answer list ask Sessions
 * for the live user first and stop with the no-login reply when there is none. Input is checked
 * step by step with an early return, so the insert is reached only with values that passed.
 */
#include "sandbox/actions/Actions.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/CommentRecords.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/UserText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The longest feedback and QQ number stored.
constexpr std::size_t feedbackLimit = 500;
constexpr std::size_t qqLimit = 20;

// Compact JSON, non-ASCII text unescaped; invalid UTF-8 is replaced instead of throwing, which
// matters for texts typed by users.
std::string messageText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// "kefu_feedback_cate": the feedback categories in their order.
Reply feedbackCategories(HandlerContext& context)
{
    if (Sessions::liveUid(context) == 0)
        return Sessions::noLogin();
    Json list = Json::array();
    // The ids go out as texts, the form in which submitFeedback takes "cate_id" back.
    for (const auto& row : context.database.query("SELECT id, name FROM feedback_categories ORDER BY sort, id"))
        list.push_back(Json { { "id", std::to_string(Database::integer(row, "id")) }, { "name", Database::text(row, "name") } });
    return Reply::ok(messageText(list));
}

// "kefu_feedback": one feedback of the session user in a known category; the text (at most
// 500 characters) must not be empty, the QQ number is digits (at most 20) or nothing.
Reply submitFeedback(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::string cate = context.request.value("cate_id");
    // The order of these tests matters: std::stoll throws on text without a number and on
    // overflow, and it runs only once the text is one to nine digits, at most 999999999. Leading
    // zeros are accepted, "007" meaning category 7.
    if (cate.empty() || cate.size() > 9 || cate.find_first_not_of("0123456789") != std::string::npos
        || context.database.query("SELECT 1 FROM feedback_categories WHERE id = ?", { std::stoll(cate) }).empty())
        return Reply::error("请选择反馈类型");
    std::string content = context.request.value("content");
    const auto first = content.find_first_not_of(" \t\r\n");
    // Cuts blanks at both ends: for " hi " first is 1 and the last kept position 2, so two
    // characters remain. A text of blanks alone has no first position and becomes empty, which the
    // next test refuses.
    content = first == std::string::npos ? std::string() : content.substr(first, content.find_last_not_of(" \t\r\n") - first + 1);
    if (content.empty())
        return Reply::error("请输入反馈内容");
    // Measured after the trimming, so blanks around the text do not count towards the limit.
    if (!UserText::fits(content, feedbackLimit))
        return UserText::tooLong(feedbackLimit);
    const std::string qq = context.request.value("qq_number");
    // An empty number passes both tests, which makes the field optional.
    if (qq.size() > qqLimit || qq.find_first_not_of("0123456789") != std::string::npos)
        return Reply::error("请输入正确的QQ号");
    // Stores the trimmed text, not the one sent.
    context.database.run("INSERT INTO feedbacks (uid, cate_id, content, qq_number, created) VALUES (?, ?, ?, ?, ?)",
        { uid, std::stoll(cate), content, qq, context.clock.now() });
    // The data is a JSON text of its own, here the empty string, hence the escaped quotes.
    return Reply::ok("\"\"", "提交成功，感谢您的反馈");
}

// "comment_user_interaction": the answers other players gave to the session user's questions,
// newest first, twelve a page; each with the question's id and the answering user's profile.
Reply interactions(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    // Twelve rows unless "pagecount" gives another number; page 2 then starts at offset 12.
    const Paging paging = Paging::of(context.request, 12);
    Json list = Json::array();
    // The join finds the questions of the session user. Their own answers are left out, as are
    // those whose verify_status is not 1, and aid settles the order of answers given in the same
    // second.
    for (const auto& row : database.query("SELECT a.aid, a.qid, a.uid, a.content, a.add_time, q.content AS question FROM answers a "
                                          "JOIN questions q ON q.qid = a.qid WHERE q.uid = ? AND a.uid <> q.uid AND a.verify_status = 1 "
                                          "ORDER BY a.add_time DESC, a.aid DESC LIMIT ? OFFSET ?",
             { uid, paging.size, paging.offset })) {
        const std::int64_t answerer = Database::integer(row, "uid");
        Json entry {
            { "id", Database::integer(row, "aid") },
            { "type", 1 },
            { "qid", Database::integer(row, "qid") },
            { "uid", answerer },
            { "touid", uid },
            { "content", Database::text(row, "content") },
            { "msgtitle", Database::text(row, "question") },
            { "add_time", std::to_string(Database::integer(row, "add_time")) },
        };
        // The profile comes as JSON text; parsing it nests it as a value, where adding the text
        // itself would send a quoted string.
        entry["community_info"] = Json::parse(CommentRecords::profile(database, answerer, ""), nullptr, false);
        list.push_back(std::move(entry));
    }
    // A page past the last answer gives an empty array, not an error.
    return Reply::ok(messageText(list));
}

}

void registerMessageActions(HandlerTable& table)
{
    // This action needs no function of its own: the lambda only fits settingReply to the handler's
    // signature.
    table.add("kefu_info", [](HandlerContext& context) { return CatalogueJson::settingReply(context.database, "kefu_info"); });
    table.add("kefu_feedback_cate", feedbackCategories);
    table.add("kefu_feedback", submitFeedback);
    table.add("comment_user_interaction", interactions);
}

}
