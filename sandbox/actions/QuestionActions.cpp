/*
 * Answers the question-and-answer actions of a game: listing, asking, viewing, liking an answer
 * and marking a question solved. Each handler takes the session user, parses its ids strictly,
 * checks that the target exists and may be used, and only then writes or builds its record. The
 * list and the single view share the same record builders, which expect rows selected with
 * questionColumns. A verify_status of -1 marks a refused question or answer: refused answers are
 * left out of lists and counts, and a refused question shows only to its asker.
 */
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
#include <variant>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The longest question, as the client's form allows.
constexpr std::size_t questionLimit = 100;
// Questions one user may ask a day.
constexpr std::int64_t questionsPerDay = 5;
// Answers a question record of a game's list previews.
constexpr std::int64_t previewAnswers = 3;
// Answers the question record carries at most.
constexpr std::int64_t detailAnswers = 50;

// Eighteen digits always fit in 64 bits, whose maximum has nineteen, so stoll cannot throw. Empty
// text, signs and spaces give nothing, which callers treat like an id that does not exist.
std::optional<std::int64_t> questionIdField(const DecodedRequest& request, std::string_view key)
{
    const std::string text = request.value(key);
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// Questions and answers are user text, so invalid UTF-8 is replaced here instead of making dump
// throw.
std::string questionDump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The profile arrives as JSON text and is parsed so that it nests as an object; inserted directly
// it would become one escaped string.
Json profileOf(Database& database, std::int64_t uid) { return Json::parse(CommentRecords::profile(database, uid, "")); }

// Whether `uid` may ask another question today.
bool canAsk(HandlerContext& context, std::int64_t uid)
{
    if (uid == 0)
        return false;
    // The count restarts at the start of the day and is no sliding window. Refused questions count
    // as well: with five rows since then, 5 < 5 is false and the sixth is turned down.
    const std::int64_t since = Clock::dayStart(context.clock.now());
    auto rows = context.database.query("SELECT COUNT(*) AS n FROM questions WHERE uid = ? AND add_time >= ?", { uid, since });
    return Database::integer(rows.at(0), "n") < questionsPerDay;
}

// An answer row as the answer record, with whether `viewer` liked it.
Json answerRecord(Database& database, const Database::Row& row, std::int64_t viewer)
{
    const std::int64_t aid = Database::integer(row, "aid");
    const std::int64_t author = Database::integer(row, "uid");
    // A guest has uid 0 and skips the query, so me_like is 0 for them.
    const bool liked = viewer != 0 && !database.query("SELECT 1 FROM answer_likes WHERE uid = ? AND aid = ?", { viewer, aid }).empty();
    return Json {
        { "aid", aid },
        { "qid", Database::integer(row, "qid") },
        { "uid", author },
        { "content", Database::text(row, "content") },
        { "add_time", Database::integer(row, "add_time") },
        { "like_count", Database::integer(row, "like_count") },
        { "me_like", liked ? 1 : 0 },
        { "verify_status", Database::integer(row, "verify_status") },
        { "community_info", profileOf(database, author) },
    };
}

Json answersOf(Database& database, std::int64_t qid, std::int64_t viewer, std::int64_t limit)
{
    Json list = Json::array();
    // Oldest first, with aid deciding between answers of the same second so that the order is
    // stable. The limit cuts off the newest ones.
    for (const auto& row : database.query("SELECT * FROM answers WHERE qid = ? AND verify_status <> -1 ORDER BY add_time, aid LIMIT ?", { qid, limit }))
        list.push_back(answerRecord(database, row, viewer));
    return list;
}

// Counts without the limit that answersOf applies: a question with 60 visible answers reports 60
// while its list carries 3 or 50. The verify_status condition must stay the same in both.
std::int64_t answerCount(Database& database, std::int64_t qid)
{
    auto rows = database.query("SELECT COUNT(*) AS n FROM answers WHERE qid = ? AND verify_status <> -1", { qid });
    return Database::integer(rows.at(0), "n");
}

// A question row (joined with its game) as the question record.
Json questionRecord(Database& database, const Database::Row& row)
{
    // The row needs the game's columns besides the question's own, so a plain SELECT from
    // questions is not enough. Each record also runs its own queries for the answer count and the
    // profile.
    const std::int64_t author = Database::integer(row, "uid");
    return Json {
        { "qid", Database::integer(row, "qid") },
        { "uid", author },
        { "content", Database::text(row, "content") },
        { "add_time", Database::integer(row, "add_time") },
        { "verify_status", Database::integer(row, "verify_status") },
        { "reward_integral", Database::integer(row, "reward_integral") },
        { "a_count", answerCount(database, Database::integer(row, "qid")) },
        { "gameid", Database::text(row, "gameid") },
        { "gamename", Database::text(row, "gamename") },
        { "gameicon", CatalogueJson::expandHosts(database, Database::text(row, "gameicon")) },
        { "game_type", Database::integer(row, "game_type") },
        { "community_info", profileOf(database, author) },
    };
}

// The inner join drops a question whose game has no row. The text ends in a space because callers
// append their WHERE clause directly.
constexpr const char* questionColumns
    = "SELECT q.*, g.gamename, g.gameicon, g.game_type, g.play_count FROM questions q JOIN games g ON g.gameid = q.gameid ";

// The question `qid` selected with questionColumns when `viewer` may see it (a refused question
// only its asker): every action on a question or its answers asks this first.
std::vector<Database::Row> visibleQuestion(Database& database, std::int64_t qid, std::int64_t viewer)
{
    // A refused question and a missing one both come back as no rows, so callers give the same
    // reply and do not reveal which it was.
    return database.query(std::string(questionColumns) + "WHERE q.qid = ? AND (q.verify_status <> -1 OR q.uid = ?)", { qid, viewer });
}

// "comment_game_question_list": a game's questions, newest first, each with its first answers;
// the game's counts and whether the session user may ask now ("can_question").
Reply gameQuestions(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t viewer = Sessions::liveUid(context);
    auto gameid = questionIdField(context.request, "gameid");
    if (!gameid)
        return Reply::error("游戏不存在");
    auto games = database.query("SELECT gamename, gameicon, play_count FROM games WHERE gameid = ?", { *gameid });
    if (games.empty())
        return Reply::error("游戏不存在");
    const Paging paging = Paging::of(context.request, 12);
    Json list = Json::array();
    // The qid breaks ties between questions of the same second; without it a question could appear
    // on two pages or on none.
    for (const auto& row : database.query(std::string(questionColumns)
                 + "WHERE q.gameid = ? AND q.verify_status <> -1 ORDER BY q.add_time DESC, q.qid DESC LIMIT ? OFFSET ?",
             { *gameid, paging.size, paging.offset })) {
        Json record = questionRecord(database, row);
        record["answerlist"] = answersOf(database, Database::integer(row, "qid"), viewer, previewAnswers);
        list.push_back(std::move(record));
    }
    // Both totals cover the whole game and not just the page. An answer counts only when neither
    // it nor its question is refused, which matches what the lists show.
    auto questions = database.query("SELECT COUNT(*) AS n FROM questions WHERE gameid = ? AND verify_status <> -1", { *gameid });
    auto answers = database.query("SELECT COUNT(*) AS n FROM answers a JOIN questions q ON q.qid = a.qid "
                                  "WHERE q.gameid = ? AND q.verify_status <> -1 AND a.verify_status <> -1",
        { *gameid });
    // Every element is a pair that starts with a string, so the braces build an object;
    // ordered_json keeps the fields in this order.
    Json data {
        { "question_list", std::move(list) },
        { "question_count", Database::integer(questions.at(0), "n") },
        { "answer_count", Database::integer(answers.at(0), "n") },
        { "can_question", canAsk(context, viewer) ? 1 : 0 },
        { "play_count", Database::integer(games[0], "play_count") },
        { "gamename", Database::text(games[0], "gamename") },
        { "gameicon", CatalogueJson::expandHosts(database, Database::text(games[0], "gameicon")) },
        { "gameid", std::to_string(*gameid) },
    };
    return Reply::ok(questionDump(data));
}

// "comment_question_add": a question on a game; the content comes Base64-encoded with "_" for
// "+". Answers the new question's id as "data".
Reply addQuestion(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    auto gameid = questionIdField(context.request, "gameid");
    // The lookup runs only for a well-formed id, since || stops at the first true side. This keeps
    // questions off games that do not exist, which the join in questionColumns would hide.
    if (!gameid || database.query("SELECT 1 FROM games WHERE gameid = ?", { *gameid }).empty())
        return Reply::error("游戏不存在");
    std::string encoded = context.request.value("content");
    // This must come before decoding, because "_" has to become "+" again to be read as standard
    // Base64.
    std::replace(encoded.begin(), encoded.end(), '_', '+');
    auto content = RequestDecoder::base64Decode(encoded);
    if (!content || content->empty())
        return Reply::error("请输入问题内容");
    // The limit applies to the decoded text, as Base64 makes the encoded form about a third
    // longer.
    if (!UserText::fits(*content, questionLimit))
        return UserText::tooLong(questionLimit);
    // The daily limit is checked last, so a bad game or text gets its own message, and before the
    // insert, so the new question is not counted against itself.
    if (!canAsk(context, uid))
        return Reply::error("今天已经问了很多问题了，明天再来吧");
    database.run("INSERT INTO questions (gameid, uid, content, add_time) VALUES (?, ?, ?, ?)", { *gameid, uid, *content, context.clock.now() });
    // The id must be read right after the insert, before another one replaces it.
    return Reply::ok(std::to_string(database.lastInsertId()), "提问成功");
}

// "comment_question_info": one question with all its answers, the session user's answer state
// ("can_answer": -2 answered, 1 invited, -3 otherwise) and whether they may ask now.
Reply questionInfo(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t viewer = Sessions::liveUid(context);
    auto qid = questionIdField(context.request, "qid");
    // A malformed id, an unknown question and one hidden from this viewer all end in the same
    // reply. Below this check qid holds a value.
    auto rows = qid ? visibleQuestion(database, *qid, viewer) : std::vector<Database::Row> {};
    if (rows.empty())
        return Reply::error("问题不存在");
    // Having answered outranks an invitation, so an invited user who has answered gets -2. The
    // answer query does not look at verify_status, so a refused answer counts as well. Guests stay
    // at -3.
    int canAnswer = -3;
    if (viewer != 0 && !database.query("SELECT 1 FROM answers WHERE qid = ? AND uid = ?", { *qid, viewer }).empty())
        canAnswer = -2;
    else if (viewer != 0 && !database.query("SELECT 1 FROM question_invites WHERE qid = ? AND uid = ?", { *qid, viewer }).empty())
        canAnswer = 1;
    // The shared record comes first and the fields that only the single view needs are added to
    // it. status and can_solve come from the question's own columns, play_count from the joined
    // game.
    Json data = questionRecord(database, rows[0]);
    data["status"] = Database::integer(rows[0], "status");
    data["can_solve"] = Database::integer(rows[0], "can_solve");
    data["can_answer"] = canAnswer;
    data["can_question"] = canAsk(context, viewer) ? 1 : 0;
    data["play_count"] = Database::integer(rows[0], "play_count");
    // The list stops at detailAnswers, so a_count in the same reply can be larger than the list.
    data["answerlist"] = answersOf(database, *qid, viewer, detailAnswers);
    return Reply::ok(questionDump(data));
}

// "comment_answer_like": one like per user and answer, of a question the user may see.
Reply likeAnswer(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    auto aid = questionIdField(context.request, "aid");
    // A refused answer is treated as missing, so it cannot collect likes.
    auto answers = aid ? database.query("SELECT qid FROM answers WHERE aid = ? AND verify_status <> -1", { *aid }) : std::vector<Database::Row> {};
    if (answers.empty())
        return Reply::error("回答不存在");
    // The answer's question is checked too: when it is refused, only its asker gets past this
    // point.
    if (visibleQuestion(database, Database::integer(answers.front(), "qid"), uid).empty())
        return Reply::error("问题不存在");
    // Without this check a second like by the same user would raise like_count again.
    if (!database.query("SELECT 1 FROM answer_likes WHERE uid = ? AND aid = ?", { uid, *aid }).empty())
        return Reply::error("您已经点过赞了");
    // A like lives in two places: this row gives answerRecord its me_like, and the counter below
    // gives like_count. Both have to be written to keep them in step.
    database.run("INSERT INTO answer_likes (uid, aid) VALUES (?, ?)", { uid, *aid });
    database.run("UPDATE answers SET like_count = like_count + 1 WHERE aid = ?", { *aid });
    return Reply::ok({}, "点赞成功");
}

// "comment_question_solve": the asker marks their question solved.
Reply solveQuestion(HandlerContext& context)
{
    Database& database = context.database;
    const std::int64_t uid = Sessions::liveUid(context);
    if (uid == 0)
        return Sessions::noLogin();
    auto qid = questionIdField(context.request, "qid");
    // Only the asker's uid is needed here. The owner check below is stricter than visibleQuestion,
    // and askers may see their own question even when it is refused.
    auto rows = qid ? database.query("SELECT uid FROM questions WHERE qid = ?", { *qid }) : std::vector<Database::Row> {};
    if (rows.empty())
        return Reply::error("问题不存在");
    if (Database::integer(rows[0], "uid") != uid)
        return Reply::error("只能处理自己的提问");
    // Both fields change together and questionInfo returns them. Solving a question again writes
    // the same values and succeeds.
    database.run("UPDATE questions SET status = 1, can_solve = 0 WHERE qid = ?", { *qid });
    return Reply::ok({}, "操作成功");
}

}

// Binds the action names to the handlers above, which are local to this file and reachable only
// through the table.
void registerQuestionActions(HandlerTable& table)
{
    table.add("comment_game_question_list", gameQuestions);
    table.add("comment_question_add", addQuestion);
    table.add("comment_question_info", questionInfo);
    table.add("comment_answer_like", likeAnswer);
    table.add("comment_question_solve", solveQuestion);
}

}
