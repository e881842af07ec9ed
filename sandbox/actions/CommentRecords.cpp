/*
 * Builds the JSON texts for comments, replies and community profiles from database rows. A comment
 * row goes into comment, which adds the writer's profile, the pictures and the first replies;
 * replyRecord does the same for one reply and its one or two profiles. The helpers in the unnamed
 * namespace hand around Json values so that records can nest, and the public methods turn the
 * finished record into text once, through commentText. Nothing is cached: each profile and each
 * reply's like is a query of its own, so a longer reply list costs several queries per entry.
 */
#include "sandbox/actions/CommentRecords.h"

#include "sandbox/actions/CatalogueJson.h"

#include <nlohmann/json.hpp>

namespace Sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The replace handler swaps invalid UTF-8 for U+FFFD. With the default handler, dump would throw
// on the first bad byte in a player's text.
std::string commentText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The users row wins over the name the caller passes, so a renamed user shows the new name on old
// comments. A uid without a row keeps the defaults below and the passed nickname.
Json profileRecord(Database& database, std::int64_t uid, const std::string& nickname)
{
    Json info { { "uid", std::to_string(uid) }, { "user_nickname", nickname }, { "user_icon", "" }, { "user_level", 0 }, { "vip_level", 0 } };
    auto users = database.query("SELECT nickname, username, icon, level, vip_level FROM users WHERE uid = ?", { uid });
    if (users.empty())
        return info;
    // The name falls back in three steps: the user's nickname, the passed one, then the username.
    // With an empty nickname in the row, a passed "Bo" gives "Bo"; if that is empty too, username
    // "u17" gives "u17".
    std::string name = Database::text(users[0], "nickname");
    if (name.empty())
        name = nickname.empty() ? Database::text(users[0], "username") : nickname;
    info["user_nickname"] = name;
    info["user_icon"] = CatalogueJson::expandHosts(database, Database::text(users[0], "icon"));
    info["user_level"] = Database::integer(users[0], "level");
    info["vip_level"] = Database::integer(users[0], "vip_level");
    return info;
}

// The pictures column holds a JSON array of addresses; records carry thumbnail and full size.
Json commentPictures(Database& database, const std::string& column)
{
    // Parsing with exceptions off turns malformed text into a discarded value, which is not an
    // array, so a broken column gives an empty list and the rest of the comment still goes out.
    Json addresses = Json::parse(CatalogueJson::expandHosts(database, column), nullptr, false);
    Json list = Json::array();
    if (!addresses.is_array())
        return list;
    // Both keys carry the same address, as one picture is kept per entry. Elements that are not
    // strings are skipped.
    for (const auto& address : addresses)
        if (address.is_string())
            list.push_back(Json { { "pic_path", address }, { "high_pic_path", address } });
    return list;
}

// Needs a full comment_replies row, as both callers select it; the viewer's like is looked up here
// because that row does not hold it.
Json replyRecord(Database& database, const Database::Row& row, std::int64_t viewer)
{
    const std::int64_t rid = Database::integer(row, "reply_id");
    Json reply;
    reply["rid"] = std::to_string(rid);
    reply["cid"] = Database::text(row, "comment_id");
    reply["uid"] = Database::text(row, "uid");
    reply["touid"] = Database::text(row, "to_uid");
    reply["content"] = Database::text(row, "content");
    reply["reply_time"] = Database::text(row, "add_time");
    reply["like_count"] = Database::integer(row, "like_count");
    reply["me_like"] = database.query("SELECT 1 FROM comment_reply_likes WHERE uid = ? AND reply_id = ?", { viewer, rid }).empty() ? 0 : 1;
    reply["community_info"] = profileRecord(database, Database::integer(row, "uid"), Database::text(row, "nickname"));
    // The stored to_nickname decides, not to_uid: when it is empty the record carries an empty
    // object in place of a profile.
    reply["to_community_info"] = Database::text(row, "to_nickname").empty()
        ? Json::object()
        : profileRecord(database, Database::integer(row, "to_uid"), Database::text(row, "to_nickname"));
    return reply;
}

}

std::optional<Database::Row> CommentRecords::readable(Database& database, std::int64_t cid, std::int64_t viewer)
{
    // The values follow the placeholders: the viewer for me_like inside columns, then cid, then
    // the viewer as possible writer. The parentheses matter, since AND binds tighter than OR:
    // without them the viewer's own comments would match whatever the cid.
    auto rows = database.query(std::string("SELECT ") + columns + " WHERE c.comment_id = ? AND (" + publicOnly + " OR c.uid = ?)",
        { viewer, cid, viewer });
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::string CommentRecords::profile(Database& database, std::int64_t uid, const std::string& nickname)
{
    return commentText(profileRecord(database, uid, nickname));
}

std::string CommentRecords::comment(Database& database, const Database::Row& row, std::int64_t viewer, int replies)
{
    const std::int64_t cid = Database::integer(row, "comment_id");
    const std::int64_t uid = Database::integer(row, "uid");
    Json comment;
    comment["cid"] = std::to_string(cid);
    comment["uid"] = std::to_string(uid);
    comment["gameid"] = Database::text(row, "gameid");
    comment["content"] = Database::text(row, "content");
    comment["release_time"] = Database::text(row, "add_time");
    // Both counts and me_like go out as text here, while a reply record carries its like_count and
    // me_like as numbers. Keep the two forms apart when sharing code.
    comment["like_count"] = std::to_string(Database::integer(row, "like_count"));
    comment["reply_count"] = std::to_string(Database::integer(row, "reply_count"));
    comment["reward_integral"] = Database::integer(row, "reward_integral");
    comment["me_like"] = Database::integer(row, "me_like") != 0 ? "1" : "0";
    comment["pics"] = commentPictures(database, Database::text(row, "pics"));
    comment["view_count"] = Database::integer(row, "view_count");
    comment["verify_status"] = Database::integer(row, "verify_status");
    comment["fail_reason"] = Database::text(row, "fail_reason");
    comment["gamename"] = Database::text(row, "gamename");
    comment["gameicon"] = CatalogueJson::expandHosts(database, Database::text(row, "gameicon"));
    comment["game_type"] = Database::integer(row, "game_type");
    comment["genre_str"] = Database::text(row, "genre_str");
    comment["community_info"] = profileRecord(database, uid, Database::text(row, "nickname"));
    // Taken from the profile just built, so community_info has to be set before this line.
    comment["vip_level"] = comment["community_info"]["vip_level"];
    Json list = Json::array();
    // The limit cuts the list but not reply_count: with five replies and a limit of 3, the record
    // says "5" and lists the three oldest. Replies of the same second are ordered by reply_id.
    if (replies > 0)
        for (const auto& reply : database.query(
                 "SELECT * FROM comment_replies WHERE comment_id = ? ORDER BY add_time, reply_id LIMIT ?", { cid, std::int64_t(replies) }))
            list.push_back(replyRecord(database, reply, viewer));
    comment["reply_list"] = std::move(list);
    return commentText(comment);
}

std::string CommentRecords::reply(Database& database, const Database::Row& row, std::int64_t viewer)
{
    return commentText(replyRecord(database, row, viewer));
}

}
