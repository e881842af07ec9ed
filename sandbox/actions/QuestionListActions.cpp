#include "sandbox/actions/Actions.h"

#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/CatalogueJson.h"
#include "sandbox/actions/CommentRecords.h"
#include "sandbox/actions/Paging.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The footprints a homepage shows before its summary item.
constexpr std::int64_t homepageTracks = 10;

// A question's columns, from questions as "q" joined with games as "g", with its count of
// passed answers.
constexpr const char* listedQuestionColumns
    = "SELECT q.qid, q.uid, q.content, q.add_time, q.status, q.verify_status, q.reward_integral, CAST(q.gameid AS TEXT) AS gameid, "
      "g.gamename, g.gameicon, g.game_type, "
      "(SELECT COUNT(*) FROM answers a WHERE a.qid = q.qid AND a.verify_status = 1) AS a_count "
      "FROM questions q JOIN games g ON g.gameid = q.gameid ";

std::string listedText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The rows as a list of question records, each with its asker's profile.
Json listedQuestions(Database& database, const std::vector<Database::Row>& rows)
{
    Json list = Json::array();
    for (const auto& row : rows) {
        Json record = Json::parse(CatalogueJson::expandHosts(database, CatalogueJson::object(row)), nullptr, false);
        if (!record.is_object())
            continue;
        record["community_info"] = Json::parse(CommentRecords::profile(database, Database::integer(row, "uid"), ""), nullptr, false);
        list.push_back(std::move(record));
    }
    return list;
}

// "user_id" when it is a positive number, else the session's user.
std::int64_t listedOwner(const DecodedRequest& request, std::int64_t uid)
{
    const std::string text = request.value("user_id");
    if (!text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos && std::stoll(text) != 0)
        return std::stoll(text);
    return uid;
}

std::int64_t listedCount(Database& database, const std::string& sql, std::int64_t uid)
{
    auto rows = database.query(sql, { uid });
    return rows.empty() ? 0 : Database::integer(rows[0], "n");
}

Json listedProfile(Database& database, std::int64_t uid)
{
    Json info = Json::parse(CommentRecords::profile(database, uid, ""), nullptr, false);
    return info.is_object() ? info : Json::object();
}

// "comment_answer_invite": the session user's profile with the counts of their passed
// questions and answers, and the questions they are invited to answer and have not answered,
// newest invitation first.
Reply answerInvites(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    Json info = listedProfile(database, uid);
    info["question_verify_count"] = listedCount(database, "SELECT COUNT(*) AS n FROM questions WHERE uid = ? AND verify_status = 1", uid);
    info["answer_verify_count"] = listedCount(database, "SELECT COUNT(*) AS n FROM answers WHERE uid = ? AND verify_status = 1", uid);
    auto rows = database.query(std::string(listedQuestionColumns)
            + "JOIN question_invites i ON i.qid = q.qid WHERE i.uid = ? AND q.verify_status = 1 "
              "AND NOT EXISTS (SELECT 1 FROM answers a WHERE a.qid = q.qid AND a.uid = i.uid) ORDER BY i.invited DESC, q.qid DESC LIMIT 50",
        { uid });
    Json data { { "community_info", info }, { "answer_invite_list", listedQuestions(database, rows) } };
    return Reply::ok(listedText(data));
}

// "comment_my_question_list": the questions "user_id" asked, newest first, twelve a page; the
// asker sees their own waiting and refused ones too. "data" "" past them.
Reply myQuestions(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::int64_t owner = listedOwner(context.request, uid);
    const Paging paging = Paging::of(context.request, 12);
    auto rows = context.database.query(std::string(listedQuestionColumns)
            + "WHERE q.uid = ? AND (q.verify_status = 1 OR q.uid = ?) ORDER BY q.add_time DESC, q.qid DESC LIMIT ? OFFSET ?",
        { owner, uid, paging.size, paging.offset });
    if (rows.empty())
        return Reply::ok("\"\"");
    return Reply::ok(listedText(listedQuestions(context.database, rows)));
}

// "comment_my_answer_list": the questions "user_id" answered, by their latest answer, twelve a
// page. "data" "" past them.
Reply myAnswers(HandlerContext& context)
{
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::int64_t owner = listedOwner(context.request, uid);
    const Paging paging = Paging::of(context.request, 12);
    auto rows = context.database.query(std::string(listedQuestionColumns)
            + "JOIN (SELECT qid, MAX(add_time) AS answered FROM answers WHERE uid = ? AND (verify_status = 1 OR uid = ?) GROUP BY qid) m "
              "ON m.qid = q.qid WHERE q.verify_status = 1 ORDER BY m.answered DESC, q.qid DESC LIMIT ? OFFSET ?",
        { owner, uid, paging.size, paging.offset });
    if (rows.empty())
        return Reply::ok("\"\"");
    return Reply::ok(listedText(listedQuestions(context.database, rows)));
}

// "community_user_center": a user's profile, the counts of their passed comments and answers
// and of the likes these received, and the games they opened (newest first, ten) with their total.
Reply userCenter(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    const std::int64_t owner = listedOwner(context.request, uid);
    if (database.query("SELECT 1 FROM users WHERE uid = ?", { owner }).empty())
        return Reply::error("用户不存在");
    const std::int64_t comments = listedCount(database, "SELECT COUNT(*) AS n FROM comments WHERE uid = ? AND verify_status = 1", owner);
    const std::int64_t answers = listedCount(database, "SELECT COUNT(*) AS n FROM answers WHERE uid = ? AND verify_status = 1", owner);
    const std::int64_t likes = listedCount(database,
        "SELECT (SELECT COALESCE(SUM(like_count), 0) FROM comments WHERE uid = ?1) "
        "+ (SELECT COUNT(*) FROM answer_likes l JOIN answers a ON a.aid = l.aid WHERE a.uid = ?1) AS n",
        owner);
    auto tracks = database.query(std::string("SELECT ") + CatalogueJson::gameRowColumns
            + " FROM game_tracks t JOIN games g ON g.gameid = t.gameid WHERE t.uid = ? ORDER BY t.opened DESC, t.rowid DESC LIMIT ?",
        { owner, homepageTracks });
    Json list = Json::parse(CatalogueJson::expandHosts(database, CatalogueJson::array(tracks)), nullptr, false);
    Json data {
        { "community_info", listedProfile(database, owner) },
        { "community_stat", { { "comment_verify_count", comments }, { "answer_verify_count", answers }, { "be_praised_count", likes } } },
        { "game_track_list", list.is_array() ? list : Json::array() },
        { "game_track_count", listedCount(database, "SELECT COUNT(*) AS n FROM game_tracks WHERE uid = ?", owner) },
    };
    return Reply::ok(listedText(data));
}

}

void registerQuestionListActions(HandlerTable& table)
{
    table.add("comment_answer_invite", answerInvites);
    table.add("comment_my_question_list", myQuestions);
    table.add("comment_my_answer_list", myAnswers);
    table.add("community_user_center", userCenter);
}

}
