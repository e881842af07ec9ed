/*
 * Recognises, stores and serves avatars. Each store raises the user's version and writes it into
 * the address, so a changed picture also gets a changed address. Serving takes uid and version
 * back out of the path and needs both to match the stored row.
 */
#include "sandbox/actions/UserIcons.h"

#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"

#include <variant>

namespace Sandbox {

namespace {

// The whole decimal number a path piece holds, at most nine digits.
std::optional<std::int64_t> iconNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stoll(std::string(text));
}

}

std::optional<std::string> UserIcons::pictureType(std::string_view bytes)
{
    // Compares the JPEG and PNG signatures; the length checks let shorter input, even empty, fall
    // through to nothing.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF")
        return std::string("image/jpeg");
    if (bytes.size() >= 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1A\n")
        return std::string("image/png");
    return std::nullopt;
}

std::string UserIcons::store(Database& database, std::int64_t uid, const std::string& bytes, const std::string& contentType,
    std::uint16_t tlsPort)
{
    auto rows = database.query("SELECT version FROM user_icons WHERE uid = ?", { uid });
    // A first upload gets version 1; a user at version 3 moves to 4.
    std::int64_t version = 1;
    if (!rows.empty() && std::holds_alternative<std::int64_t>(rows.front().at("version")))
        version = std::get<std::int64_t>(rows.front().at("version")) + 1;
    database.run("INSERT OR REPLACE INTO user_icons (uid, version, content_type, bytes) VALUES (?, ?, ?, ?)",
        { uid, version, contentType, bytes });
    // The address ends in .jpg even for a PNG; the stored content type tells the browser what it
    // is.
    const std::string address = "https://" + std::string(Hosts::web) + ":" + std::to_string(tlsPort) + pathPrefix
        + std::to_string(uid) + "/" + std::to_string(version) + ".jpg";
    database.run("UPDATE users SET icon = ? WHERE uid = ?", { address, uid });
    return address;
}

Reply UserIcons::serve(Database& database, const std::string& path)
{
    Reply missing { 404, "text/plain; charset=utf-8", "sandbox: no picture " + path };
    std::string_view rest(path);
    // Cut off by length without comparing, so the path must already begin with pathPrefix.
    rest.remove_prefix(std::string_view(pathPrefix).size());
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos || !rest.ends_with(".jpg"))
        return missing;
    auto uid = iconNumber(rest.substr(0, slash));
    // For "7/3.jpg" the length is 7 - 1 - 1 - 4 = 1, leaving "3".
    auto version = iconNumber(rest.substr(slash + 1, rest.size() - slash - 1 - 4));
    if (!uid || !version)
        return missing;
    auto rows = database.query("SELECT content_type, bytes FROM user_icons WHERE uid = ? AND version = ?", { *uid, *version });
    if (rows.empty())
        return missing;
    return { 200, Database::text(rows.front(), "content_type"), Database::text(rows.front(), "bytes") };
}

}
