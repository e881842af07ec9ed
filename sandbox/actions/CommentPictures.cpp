/*
 * Stores a comment's pictures as database rows, bounds what a user may post in a day and serves
 * the pictures back. store and serve share pathPrefix, so the addresses written into the comment
 * match the paths that are served.
 */
#include "sandbox/actions/CommentPictures.h"

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/UploadedPictures.h"
#include "sandbox/actions/UserIcons.h"

#include <nlohmann/json.hpp>


namespace Sandbox {

// Expects pictures whose type pictureType recognises, as its result is dereferenced directly. No
// pictures give "[]".
std::string CommentPictures::store(Database& database, std::int64_t cid, const std::vector<const UploadedFile*>& pictures)
{
    nlohmann::json addresses = nlohmann::json::array();
    for (const UploadedFile* picture : pictures) {
        database.run("INSERT INTO comment_upload_pics (comment_id, content_type, bytes, size) VALUES (?, ?, ?, ?)",
            { cid, *UserIcons::pictureType(picture->bytes), picture->bytes, static_cast<std::int64_t>(picture->bytes.size()) });
        // Row 7 becomes {web}, the prefix and 7.jpg; the ending is fixed, and the detected type is
        // kept in content_type.
        addresses.push_back("{web}" + std::string(pathPrefix) + std::to_string(database.lastInsertId()) + ".jpg");
    }
    return addresses.dump();
}

std::string CommentPictures::dailyRefusal(Database& database, std::int64_t uid, std::int64_t now, std::int64_t bytes)
{
    const std::int64_t day = Clock::dayStart(now);
    const std::vector<Database::Value> today { uid, day, day + Clock::daySeconds };
    auto comments = database.query("SELECT COUNT(*) AS n FROM comments WHERE uid = ? AND add_time >= ? AND add_time < ?", today);
    // The new comment is not counted yet, hence >=. The sum below already includes the new
    // pictures, hence >, and a total of exactly bytesPerDay passes.
    if (Database::integer(comments.at(0), "n") >= commentsPerDay)
        return "今天已经发表了很多点评了，明天再来吧";
    auto stored = database.query("SELECT COALESCE(SUM(p.size), 0) AS n FROM comment_upload_pics p "
                                 "JOIN comments c ON c.comment_id = p.comment_id WHERE c.uid = ? AND c.add_time >= ? AND c.add_time < ?",
        today);
    if (Database::integer(stored.at(0), "n") + bytes > bytesPerDay)
        return "今天上传的图片太多了，明天再来吧";
    return {};
}

Reply CommentPictures::serve(Database& database, const std::string& path)
{
    return UploadedPictures::serve(database, path, pathPrefix, "comment_upload_pics");
}

}
