/*
 * Cuts a request path down to its picture number and answers with the stored row; any mismatch on
 * the way ends in the same 404.
 */
#include "sandbox/actions/UploadedPictures.h"

#include "sandbox/Database.h"
#include "sandbox/Reply.h"

namespace Sandbox {

Reply UploadedPictures::serve(Database& database, const std::string& path, std::string_view prefix, std::string_view table)
{
    Reply missing { 404, "text/plain; charset=utf-8", "sandbox: no picture " + path };
    std::string_view rest(path);
    if (!rest.starts_with(prefix))
        return missing;
    rest.remove_prefix(prefix.size());
    if (!rest.ends_with(".jpg"))
        return missing;
    rest.remove_suffix(4);
    if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string_view::npos)
        return missing;
    // A table name cannot be a bound parameter, so it is joined into the statement: callers must
    // pass a fixed name, never request text.
    auto rows = database.query("SELECT content_type, bytes FROM " + std::string(table) + " WHERE pid = ?", { std::stoll(std::string(rest)) });
    if (rows.empty())
        return missing;
    return { 200, Database::text(rows.front(), "content_type"), Database::text(rows.front(), "bytes") };
}

}
