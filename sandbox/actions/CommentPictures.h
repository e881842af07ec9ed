#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sandbox {

// The pictures players upload with a comment: kept in comment_upload_pics and served by the
// web host at "/upload/comment/<pid>.jpg".
class CommentPictures {
public:
    CommentPictures() = delete;

    static constexpr const char* pathPrefix = "/upload/comment/";
    static constexpr std::size_t maxPictures = 6;
    // What one user may add in a platform day: comments, and bytes of their pictures.
    static constexpr std::int64_t commentsPerDay = 10;
    static constexpr std::int64_t bytesPerDay = 24 * 1024 * 1024;

    // Why the user may not add a comment with pictures of `bytes` bytes at `now`; "" when they may.
    static std::string dailyRefusal(Database&, std::int64_t uid, std::int64_t now, std::int64_t bytes);

    // Keeps the pictures of comment cid and returns the JSON array of their addresses, as the
    // comments' pics column holds them.
    static std::string store(Database&, std::int64_t cid, const std::vector<const UploadedFile*>& pictures);
    // 200 with the picture a path names, or 404.
    static Reply serve(Database&, const std::string& path);
};

}
