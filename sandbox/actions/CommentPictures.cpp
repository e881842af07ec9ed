#include "sandbox/actions/CommentPictures.h"

#include "sandbox/Database.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/UploadedPictures.h"
#include "sandbox/actions/UserIcons.h"

#include <nlohmann/json.hpp>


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
    return UploadedPictures::serve(database, path, pathPrefix, "comment_upload_pics");
}

}
