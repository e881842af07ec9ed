#pragma once

#include "sandbox/Database.h"
#include "sandbox/Forward.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sandbox {

// The comment and reply records every comment action answers, as JSON object texts with the
// placeholders of their addresses expanded.
class CommentRecords {
public:
    CommentRecords() = delete;

    // A comment's columns for `comment`, from comments as "c" joined with games as "g"; bind the
    // viewer's uid (for their like of the comment) before any other value.
    static constexpr const char* columns
        = "c.*, g.gamename, g.gameicon, g.game_type, g.genre_str, "
          "(SELECT COUNT(*) FROM comment_replies r WHERE r.comment_id = c.comment_id) AS reply_count, "
          "EXISTS (SELECT 1 FROM comment_likes l WHERE l.comment_id = c.comment_id AND l.uid = ?) AS me_like "
          "FROM comments c JOIN games g ON g.gameid = c.gameid";
    // Comments everyone may read (refused ones are shown to their writer only).
    static constexpr const char* publicOnly = "c.verify_status <> -1";

    // The comment `cid` selected with `columns` when `viewer` may see it (a refused comment only
    // its writer): every action on one comment asks this first.
    static std::optional<Database::Row> readable(Database&, std::int64_t cid, std::int64_t viewer);

    // A user's community profile: uid, user_nickname, user_icon, user_level, vip_level;
    // `nickname` stands in for a user the catalogue does not hold.
    static std::string profile(Database&, std::int64_t uid, const std::string& nickname);
    // One comment row (selected with `columns`) with its first `replies` replies (oldest first).
    static std::string comment(Database&, const Database::Row&, std::int64_t viewer, int replies);
    // One comment_replies row as a reply record, with whether `viewer` liked it.
    static std::string reply(Database&, const Database::Row&, std::int64_t viewer);
};

}
