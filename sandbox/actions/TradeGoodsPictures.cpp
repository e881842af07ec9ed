/*
 * Manages the pictures of a listing from upload to delivery. collect validates the uploaded files
 * and store writes them, relying on those checks. named turns a client's id list into pictures
 * that belong to the listing, which is the filter remove needs before it deletes. Paths and bytes
 * live in two tables joined by pid.
 */
#include "sandbox/actions/TradeGoodsPictures.h"

#include "sandbox/Database.h"
#include "sandbox/RecordedRequest.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/TradeGoods.h"
#include "sandbox/actions/UploadedPictures.h"
#include "sandbox/actions/UserIcons.h"

#include <algorithm>

namespace Sandbox {

namespace {

// A whole number of at most nine digits.
bool pictureDigits(std::string_view text)
{
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}

std::string TradeGoodsPictures::collect(const std::vector<UploadedFile>& files, std::vector<const UploadedFile*>& pictures)
{
    pictures.clear();
    // The loop accepts one picture beyond maxPictures, so a caller can see from the size that too
    // many were sent; the limit itself is not enforced here.
    for (std::size_t index = 1; index <= files.size() && index <= maxPictures + 1; ++index) {
        const std::string name = "upload_pic" + std::to_string(index);
        const UploadedFile* found = nullptr;
        // There is no break, so the last of several files with the same name wins.
        for (const auto& file : files)
            if (file.name == name)
                found = &file;
        // Numbering must be unbroken: with upload_pic1 and upload_pic3, only the first is taken.
        if (!found)
            break;
        if (found->bytes.empty())
            return "图片不能为空";
        if (found->bytes.size() > maxBytes)
            return "图片过大";
        if (!UserIcons::pictureType(found->bytes))
            return "图片格式错误";
        // The pointer refers into `files`, which has to outlive the collected list. After a
        // refusal the list still holds the pictures accepted before it.
        pictures.push_back(found);
    }
    return {};
}

void TradeGoodsPictures::store(Database& database, std::int64_t gid, const std::vector<const UploadedFile*>& pictures)
{
    auto rows = database.query("SELECT MAX(sort) AS sort FROM trade_goods_pics WHERE gid = ?", { gid });
    // New pictures follow the existing ones. If the highest sort is 3 they get 4, 5 and so on;
    // without pictures the null maximum reads as 0 and the first gets 1.
    std::int64_t sort = rows.empty() ? 0 : TradeGoods::number(rows.front(), "sort");
    for (const UploadedFile* picture : pictures) {
        // The path contains the row's own pid, so the row is inserted with an empty path and
        // completed once the id is known.
        database.run("INSERT INTO trade_goods_pics (gid, sort, pic_path) VALUES (?, ?, '')", { gid, ++sort });
        // Read before the next INSERT, which could replace the last id.
        const std::int64_t pid = database.lastInsertId();
        database.run("UPDATE trade_goods_pics SET pic_path = ? WHERE pid = ?",
            { "{web}" + std::string(pathPrefix) + std::to_string(pid) + ".jpg", pid });
        // The type is dereferenced without a test, so the pictures must have passed collect. The
        // stored type is what was detected, whatever the .jpg ending of the path.
        database.run("INSERT INTO trade_upload_pics (pid, content_type, bytes) VALUES (?, ?, ?)",
            { pid, *UserIcons::pictureType(picture->bytes), picture->bytes });
    }
    // The cover is always the first picture by sort, or empty without any. This runs even for an
    // empty list, so a call after remove refreshes the cover.
    database.run("UPDATE trade_goods SET goods_pic = COALESCE((SELECT pic_path FROM trade_goods_pics WHERE gid = ? "
                 "ORDER BY sort, pid LIMIT 1), '') WHERE gid = ?",
        { gid, gid });
}

std::vector<std::int64_t> TradeGoodsPictures::named(Database& database, std::int64_t gid, const std::string& d_pids)
{
    std::vector<std::int64_t> pids;
    std::size_t start = 0;
    // Splits on underscores and skips pieces that are not short numbers. "12_7__12" gives "12",
    // "7", an empty piece and "12" again, so at most 12 and 7 are returned.
    while (start <= d_pids.size()) {
        std::size_t end = d_pids.find('_', start);
        if (end == std::string::npos)
            end = d_pids.size();
        const std::string piece = d_pids.substr(start, end - start);
        if (pictureDigits(piece)) {
            const std::int64_t pid = std::stoll(piece);
            // The duplicate test comes first and saves a query; the gid condition drops pictures
            // of other listings.
            if (std::find(pids.begin(), pids.end(), pid) == pids.end()
                && !database.query("SELECT 1 FROM trade_goods_pics WHERE pid = ? AND gid = ?", { pid, gid }).empty())
                pids.push_back(pid);
        }
        start = end + 1;
    }
    return pids;
}

// Deletes by pid alone, without checking the listing, and leaves the cover in trade_goods
// unchanged.
void TradeGoodsPictures::remove(Database& database, const std::vector<std::int64_t>& pids)
{
    for (std::int64_t pid : pids) {
        database.run("DELETE FROM trade_goods_pics WHERE pid = ?", { pid });
        database.run("DELETE FROM trade_upload_pics WHERE pid = ?", { pid });
    }
}

std::int64_t TradeGoodsPictures::count(Database& database, std::int64_t gid)
{
    auto rows = database.query("SELECT COUNT(*) AS n FROM trade_goods_pics WHERE gid = ?", { gid });
    return rows.empty() ? 0 : TradeGoods::number(rows.front(), "n");
}

Reply TradeGoodsPictures::serve(Database& database, const std::string& path)
{
    return UploadedPictures::serve(database, path, pathPrefix, "trade_upload_pics");
}

}
