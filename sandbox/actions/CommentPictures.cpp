#include "sandbox/actions/CommentPictures.h"

#include "sandbox/Database.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/UserIcons.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace Sandbox {

std::string CommentPictures::store(Database& database, std::int64_t cid, const std::vector<const UploadedFile*>& pictures)
{
    nlohmann::json addresses = nlohmann::json::array();
    for (const UploadedFile* picture : pictures) {
        database.run("INSERT INTO comment_upload_pics (comment_id, content_type, bytes) VALUES (?, ?, ?)",
            { cid, *UserIcons::pictureType(picture->bytes), picture->bytes });
        addresses.push_back("{web}" + std::string(pathPrefix) + std::to_string(database.lastInsertId()) + ".jpg");
    }
    return addresses.dump();
}

Reply CommentPictures::serve(Database& database, const std::string& path)
{
    Reply missing { 404, "text/plain; charset=utf-8", "sandbox: no picture " + path };
    std::string_view rest(path);
    rest.remove_prefix(std::string_view(pathPrefix).size());
    if (!rest.ends_with(".jpg"))
        return missing;
    rest.remove_suffix(4);
    if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string_view::npos)
        return missing;
    auto rows = database.query("SELECT content_type, bytes FROM comment_upload_pics WHERE pid = ?", { std::stoll(std::string(rest)) });
    if (rows.empty())
        return missing;
    return { 200, Database::text(rows.front(), "content_type"), Database::text(rows.front(), "bytes") };
}

}
