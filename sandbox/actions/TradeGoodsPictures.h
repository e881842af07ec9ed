#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Sandbox {

// The screenshots of listings that sellers upload: rows of trade_goods_pics whose pictures the
// sandbox keeps, served by the web host at "/upload/trade/<pid>.jpg".
class TradeGoodsPictures {
public:
    TradeGoodsPictures() = delete;

    static constexpr const char* pathPrefix = "/upload/trade/";
    static constexpr std::size_t maxBytes = 2 * 1024 * 1024;
    static constexpr std::size_t maxPictures = 9;

    // The uploaded parts "upload_pic1", "upload_pic2" … in their order; an error text when one
    // is empty, too large or not a JPEG or PNG picture.
    static std::string collect(const std::vector<UploadedFile>& files, std::vector<const UploadedFile*>& pictures);
    // Adds the pictures to listing gid after its others and points the listing's cover at its
    // first picture.
    static void store(Database&, std::int64_t gid, const std::vector<const UploadedFile*>& pictures);
    // The ids of the listing's pictures that `d_pids` names ("_12_57"), once each; ids of other
    // listings and anything that is no id are passed over.
    static std::vector<std::int64_t> named(Database&, std::int64_t gid, const std::string& d_pids);
    static void remove(Database&, const std::vector<std::int64_t>& pids);
    static std::int64_t count(Database&, std::int64_t gid);
    // 200 with the picture a path names, or 404.
    static Reply serve(Database&, const std::string& path);
};

}
