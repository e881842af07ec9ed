/*
 * Handles writing, reading and liking for comments and their replies. addComment and likeReply
 * require a live session and run their checks before the first write; commentInfo and replyList
 * also take guests, as uid 0, and leave it to CommentRecords::readable whether the comment may be
 * seen. userCommentList needs a session even for another user's comments. Rows become JSON through
 * CommentRecords, while storing pictures and the daily bounds are left to CommentPictures.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Reply.h"
#include "sandbox/RequestDecoder.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CommentPictures.h"
#include "sandbox/actions/CommentRecords.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/TradeGoodsPictures.h"
#include "sandbox/actions/UserText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox {

namespace {

using CommentJson = nlohmann::ordered_json;

// A missing, malformed or over-long number gives nullopt; any 18 digits fit an int64, so
// std::stoll cannot throw. Zero passes as a number.
std::optional<std::int64_t> commentKey(const DecodedRequest& request, std::string_view key)
{
    const std::string text = request.value(key);
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// Takes the first column of the first row whatever its name, so the statement must select exactly
// one. No row, or a value that is not an integer, counts as 0.
std::int64_t commentCount(Database& database, const std::string& sql, const std::vector<Database::Value>& values)
{
    auto rows = database.query(sql, values);
    if (rows.empty())
        return 0;
    const auto& value = rows.front().begin()->second;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    return 0;
}

// "comment_add": a new comment on "gameid" with "upload_pic1" … as its pictures; the text comes
// Base64-encoded with "_" for "+". It waits for review (verify_status 0) and is listed at once.
// A user's comments and pictures a day are bounded (CommentPictures). Under a feedback game's id
// it is a problem report instead.
Reply addComment(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    if (Sessions::of(database, context.request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    auto gameid = commentKey(context.request, "gameid");
    // Looked up first, since a feedback game need not exist in games; without a valid id neither
    // query runs.
    const bool report = gameid && !database.query("SELECT 1 FROM feedback_games WHERE gameid = ?", { *gameid }).empty();
    if (!gameid || (!report && database.query("SELECT 1 FROM games WHERE gameid = ?", { *gameid }).empty()))
        return Reply::error("游戏不存在");
    std::string encoded = context.request.value("content");
    // Must come before decoding: "_" is not in the standard Base64 alphabet, while a raw "+" in a
    // form field would be read as a space.
    std::replace(encoded.begin(), encoded.end(), '_', '+');
    auto content = RequestDecoder::base64Decode(encoded);
    // Text that does not decode and text of blanks alone get the same refusal.
    if (!content || content->find_first_not_of(" \t\r\n") == std::string::npos)
        return Reply::error("请输入点评内容");
    if (!UserText::fits(*content))
        return UserText::tooLong();
    std::vector<const UploadedFile*> pictures;
    // pictures gets pointers, not copies of the bytes; an empty string from collect means nothing
    // was refused.
    if (auto refused = TradeGoodsPictures::collect(context.files, pictures); !refused.empty())
        return Reply::error(refused);
    if (pictures.size() > CommentPictures::maxPictures)
        return Reply::error("最多上传6张图片");
    // A problem report goes under the feedback game: kept for the service, never a comment.
    if (report) {
        // Stores just the number of pictures, and returns before the daily bounds, which count
        // comments alone.
        database.run("INSERT INTO game_reports (uid, content, pictures, created) VALUES (?, ?, ?, ?)",
            { uid, *content, static_cast<std::int64_t>(pictures.size()), context.clock.now() });
        return Reply::ok({}, "提交成功");
    }
    std::int64_t bytes = 0;
    for (const UploadedFile* picture : pictures)
        bytes += static_cast<std::int64_t>(picture->bytes.size());
    // Checked before the first insert, so a refused comment leaves no row behind.
    if (auto refusal = CommentPictures::dailyRefusal(database, uid, context.clock.now(), bytes); !refusal.empty())
        return Reply::error(refusal);
    // The name is copied into the comment's row, with username standing in for an empty nickname.
    auto users = database.query("SELECT nickname, username FROM users WHERE uid = ?", { uid });
    std::string nickname = users.empty() ? std::string() : Database::text(users[0], "nickname");
    if (nickname.empty() && !users.empty())
        nickname = Database::text(users[0], "username");
    // The pictures need the comment's id, so the row starts with '[]' and is updated afterwards.
    // The id has to be read before store runs, as store's own inserts change lastInsertId.
    database.run("INSERT INTO comments (gameid, uid, nickname, content, add_time, pics, verify_status) VALUES (?, ?, ?, ?, ?, '[]', 0)",
        { *gameid, uid, nickname, *content, context.clock.now() });
    const std::int64_t cid = database.lastInsertId();
    database.run("UPDATE comments SET pics = ? WHERE comment_id = ?", { CommentPictures::store(database, cid, pictures), cid });
    return Reply::ok({}, "提交成功");
}

// "comment_info": one comment with its game's name; every reading counts as a view.
Reply commentInfo(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    auto cid = commentKey(context.request, "cid");
    if (!cid || !CommentRecords::readable(database, *cid, uid))
        return Reply::error("评论不存在");
    // Counted before the comment is fetched again below, so the answer includes this view.
    database.run("UPDATE comments SET view_count = view_count + 1 WHERE comment_id = ?", { *cid });
    return Reply::ok(CommentRecords::comment(database, *CommentRecords::readable(database, *cid, uid), uid, 0));
}

// "comment_reply_list": a comment's replies, oldest first, `pagecount` a page; "data" "" past them.
Reply replyList(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    auto cid = commentKey(context.request, "cid");
    if (!cid || !CommentRecords::readable(database, *cid, uid))
        return Reply::error("评论不存在");
    const Paging paging = Paging::of(context.request, 12);
    // reply_id settles replies of equal add_time, so the order stays fixed from one page to the
    // next.
    auto rows = database.query("SELECT * FROM comment_replies WHERE comment_id = ? ORDER BY add_time, reply_id LIMIT ? OFFSET ?",
        { *cid, paging.size, paging.offset });
    if (rows.empty())
        return Reply::ok("\"\"");
    std::string list = "[";
    for (const auto& row : rows)
        list += (list.size() > 1 ? "," : "") + CommentRecords::reply(database, row, uid);
    return Reply::ok(list + "]");
}

// "comment_reply_like": one like per user and reply, of a comment the user may see.
Reply likeReply(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    if (Sessions::of(database, context.request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    auto rid = commentKey(context.request, "rid");
    // A bad rid skips the query and ends in the same refusal as an unknown one.
    auto replies = rid ? database.query("SELECT comment_id FROM comment_replies WHERE reply_id = ?", { *rid }) : std::vector<Database::Row> {};
    if (replies.empty())
        return Reply::error("回复不存在");
    if (!CommentRecords::readable(database, Database::integer(replies.front(), "comment_id"), uid))
        return Reply::error("评论不存在");
    // The like row records who liked; like_count rises once per inserted row, so the insert and
    // the update below belong together.
    if (!database.query("SELECT 1 FROM comment_reply_likes WHERE uid = ? AND reply_id = ?", { uid, *rid }).empty())
        return Reply::error("您已经点过赞了");
    database.run("INSERT INTO comment_reply_likes (uid, reply_id) VALUES (?, ?)", { uid, *rid });
    database.run("UPDATE comment_replies SET like_count = like_count + 1 WHERE reply_id = ?", { *rid });
    return Reply::ok({}, "点赞成功");
}

// "comment_user_list": the comments of "user_id" ("0" or none: the session user), newest first,
// with the writer's profile and totals; the writer also sees their refused comments.
Reply userCommentList(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t viewer = Sessions::liveUid(context);
    if (viewer == 0)
        return Sessions::noLogin();
    // A malformed user_id falls back to 0 as well, and so to the viewer.
    std::int64_t owner = commentKey(context.request, "user_id").value_or(0);
    if (owner == 0)
        owner = viewer;
    // An SQL condition on the alias c; "1" holds for every row. The list and both totals share it,
    // so they cover the same comments.
    const std::string shown = owner == viewer ? std::string("1") : std::string(CommentRecords::publicOnly);
    const Paging paging = Paging::of(context.request, 12);
    CommentJson data;
    // This parse throws on malformed text, so profile has to return valid JSON.
    data["community_info"] = CommentJson::parse(CommentRecords::profile(database, owner, std::string()));
    data["community_info"]["be_praised_count"]
        = std::to_string(commentCount(database, "SELECT COALESCE(SUM(c.like_count), 0) FROM comments c WHERE c.uid = ? AND " + shown, { owner }));
    data["community_info"]["comment_count"]
        = std::to_string(commentCount(database, "SELECT COUNT(*) FROM comments c WHERE c.uid = ? AND " + shown, { owner }));
    CommentJson list = CommentJson::array();
    // viewer is bound first because CommentRecords::columns carries a mark of its own ahead of
    // WHERE; it also has to bring the FROM clause.
    for (const auto& row : database.query(std::string("SELECT ") + CommentRecords::columns + " WHERE c.uid = ? AND " + shown
                 + " ORDER BY c.add_time DESC, c.comment_id DESC LIMIT ? OFFSET ?",
             { viewer, owner, paging.size, paging.offset }))
        list.push_back(CommentJson::parse(CommentRecords::comment(database, row, viewer, 0)));
    data["list"] = std::move(list);
    return Reply::ok(data.dump(-1, ' ', false, CommentJson::error_handler_t::replace));
}

}

void registerCommentActions(HandlerTable& table)
{
    table.add("comment_add", addComment);
    table.add("comment_info", commentInfo);
    table.add("comment_reply_list", replyList);
    table.add("comment_reply_like", likeReply);
    table.add("comment_user_list", userCommentList);
}

}
