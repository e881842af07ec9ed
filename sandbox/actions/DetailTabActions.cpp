#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/RequestDecoder.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/CommentRecords.h"
#include "sandbox/actions/Paging.h"
#include "sandbox/actions/UserText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The longest reply, as the client's reply box allows.
constexpr std::size_t replyLimit = 150;

std::optional<std::int64_t> idField(const DecodedRequest& request, std::string_view key)
{
    const std::string text = request.value(key);
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

std::string dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The code a user's claim of a pack gets: the same for the same user and pack.
std::string giftCode(std::int64_t cardid, std::int64_t uid)
{
    static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::uint64_t mix = static_cast<std::uint64_t>(cardid) * 1000003u + static_cast<std::uint64_t>(uid) * 7919u + 0x5A17u;
    std::string code = "ZT";
    for (int i = 0; i < 8; ++i) {
        mix = mix * 6364136223846793005ull + 1442695040888963407ull;
        code += letters[(mix >> 33) % (sizeof(letters) - 1)];
    }
    return code;
}

// "getcard": one code per user and pack, while the stock lasts, for users with a real name.
Reply claimGift(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    if (Sessions::of(database, context.request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    auto users = database.query("SELECT real_name FROM users WHERE uid = ?", { uid });
    if (users.empty())
        return Sessions::noLogin();
    auto cardid = idField(context.request, "cardid");
    auto gifts = cardid ? database.query("SELECT remain FROM gifts WHERE cardid = ?", { *cardid }) : std::vector<Database::Row> {};
    if (gifts.empty())
        return Reply::error("礼包不存在");
    if (Database::text(users[0], "real_name").empty())
        return Reply::error("no_idcard");
    if (!database.query("SELECT 1 FROM gift_claims WHERE uid = ? AND cardid = ?", { uid, *cardid }).empty())
        return Reply::error("您已领取过该礼包");
    if (std::get<std::int64_t>(gifts[0].at("remain")) <= 0)
        return Reply::error("礼包已领完");
    const std::string code = giftCode(*cardid, uid);
    database.run("INSERT INTO gift_claims (uid, cardid, code, claimed) VALUES (?, ?, ?, ?)",
        { uid, *cardid, code, context.clock.now() });
    database.run("UPDATE gifts SET remain = remain - 1 WHERE cardid = ?", { *cardid });
    return Reply::ok(dumped(Json { { "card", code } }), "领取成功");
}

// "randcard": a code someone already claimed from the pack, drawn at random ("淘号").
Reply drawSharedGift(HandlerContext& context)
{
    Database& database = context.database;
    if (Sessions::of(database, context.request) != Sessions::State::Live)
        return Sessions::noLogin();
    auto cardid = idField(context.request, "cardid");
    if (!cardid || database.query("SELECT 1 FROM gifts WHERE cardid = ?", { *cardid }).empty())
        return Reply::error("礼包不存在");
    auto codes = database.query("SELECT code FROM gift_claims WHERE cardid = ? ORDER BY random() LIMIT 1", { *cardid });
    // A pack nobody in the sandbox claimed stands for one whose codes went out before.
    const std::string code = codes.empty() ? giftCode(*cardid, 0) : Database::text(codes[0], "code");
    return Reply::ok(dumped(Json { { "card", code } }), "淘号成功");
}

// "comment_game_list": a game's comments, newest first, `pagecount` a page, with
// their first three replies and whether the user liked each; "data" is an empty list past the end.
Reply commentList(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    auto gameid = idField(context.request, "gameid");
    if (!gameid)
        return Reply::error("游戏不存在");
    const Paging paging = Paging::of(context.request, 12);
    std::string list = "[";
    for (const auto& row : database.query(std::string("SELECT ") + CommentRecords::columns + " WHERE c.gameid = ? AND "
                 + CommentRecords::publicOnly + " ORDER BY c.add_time DESC, c.comment_id DESC LIMIT ? OFFSET ?",
             { uid, *gameid, paging.size, paging.offset }))
        list += (list.size() > 1 ? "," : "") + CommentRecords::comment(database, row, uid, 3);
    return Reply::ok(list + "]");
}

// The refusal of a request for the comment "cid" by the logged-in user, if any (a comment they
// may not see is refused as "comment_info" refuses it); else fills both ids.
std::optional<Reply> refusedCommentRequest(HandlerContext& context, std::int64_t& uid, std::int64_t& cid)
{
    if (Sessions::of(context.database, context.request, &uid) != Sessions::State::Live)
        return Sessions::noLogin();
    auto id = idField(context.request, "cid");
    if (!id || !CommentRecords::readable(context.database, *id, uid))
        return Reply::error("评论不存在");
    cid = *id;
    return std::nullopt;
}

// "comment_like": one like per user and comment.
Reply likeComment(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    std::int64_t cid = 0;
    if (auto refused = refusedCommentRequest(context, uid, cid))
        return *refused;
    if (!database.query("SELECT 1 FROM comment_likes WHERE uid = ? AND comment_id = ?", { uid, cid }).empty())
        return Reply::error("您已经点过赞了");
    database.run("INSERT INTO comment_likes (uid, comment_id) VALUES (?, ?)", { uid, cid });
    database.run("UPDATE comments SET like_count = like_count + 1 WHERE comment_id = ?", { cid });
    return Reply::ok({}, "点赞成功");
}

// "comment_reply_add": a reply to a comment, or to one of its replies ("torid"); the content
// comes Base64-encoded with "_" for "+". Answers the new reply record.
Reply addReply(HandlerContext& context)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    std::int64_t cid = 0;
    if (auto refused = refusedCommentRequest(context, uid, cid))
        return *refused;
    std::string encoded = context.request.value("content");
    std::replace(encoded.begin(), encoded.end(), '_', '+');
    auto content = RequestDecoder::base64Decode(encoded);
    if (!content || content->empty())
        return Reply::error("请输入回复内容");
    if (!UserText::fits(*content, replyLimit))
        return UserText::tooLong(replyLimit);
    auto users = database.query("SELECT nickname, username FROM users WHERE uid = ?", { uid });
    std::string nickname = users.empty() ? std::string() : Database::text(users[0], "nickname");
    if (nickname.empty() && !users.empty())
        nickname = Database::text(users[0], "username");
    std::int64_t toUid = 0;
    std::string toNickname;
    if (auto torid = idField(context.request, "torid")) {
        auto target = database.query("SELECT uid, nickname FROM comment_replies WHERE reply_id = ? AND comment_id = ?", { *torid, cid });
        if (target.empty())
            return Reply::error("回复不存在");
        toUid = std::get<std::int64_t>(target[0].at("uid"));
        toNickname = Database::text(target[0], "nickname");
    }
    database.run("INSERT INTO comment_replies (comment_id, uid, nickname, to_uid, to_nickname, content, add_time) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
        { cid, uid, nickname, toUid, toNickname, *content, context.clock.now() });
    auto rows = database.query("SELECT * FROM comment_replies WHERE reply_id = ?", { database.lastInsertId() });
    return Reply::ok(CommentRecords::reply(database, rows.at(0), uid), "回复成功");
}

}

void registerDetailTabActions(HandlerTable& table)
{
    table.add("getcard", claimGift);
    table.add("randcard", drawSharedGift);
    table.add("comment_game_list", commentList);
    table.add("comment_like", likeComment);
    table.add("comment_reply_add", addReply);
}

}
