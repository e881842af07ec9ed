/*
 * Turns a request path into a file under a root folder and answers with its bytes, whole or in
 * part. serve has resolve map the path to a real file, reads that file completely into memory,
 * takes the content type from the extension and applies the range last, because byte positions
 * need the file's size. The helpers report input they can't use as nullopt, which ends as a 404
 * for a path and as the whole file for a range. No changing state is kept between calls.
 */
#include "sandbox/StaticFiles.h"

#include "platform/foundation/Hex.h"
#include "sandbox/Reply.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace Sandbox {

namespace StaticFilesDetail {

// Decodes in a single pass, so "%2541" gives "%41" and is not decoded again. A "+" stays a plus
// sign.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        // A digit missing at the end of the text counts as -1, so "%4" is refused without reading
        // past the end.
        int high = i + 1 < text.size() ? Fnd::hexDigitValue(text[i + 1]) : -1;
        int low = i + 2 < text.size() ? Fnd::hexDigitValue(text[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        decoded.push_back(static_cast<char>(high * 16 + low));
        // Moves to the second hex digit; the loop's own ++i then passes it.
        i += 2;
    }
    return decoded;
}

// Compares text alone, so both paths must already be canonical.
bool isInside(const std::filesystem::path& root, const std::filesystem::path& file)
{
    auto rootText = root.native();
    auto fileText = file.native();
    // Without the closing slash, "/srv/www2/a" would count as inside "/srv/www". The root "/"
    // already ends in one.
    if (!rootText.empty() && rootText.back() != '/')
        rootText.push_back('/');
    return fileText.compare(0, rootText.size(), rootText) == 0;
}

    struct ByteRange {
        size_t first;
        size_t last;
    };

    std::optional<size_t> decimal(std::string_view text)
    {
        // Eighteen digits stay below 10^18, so the sum below cannot overflow a 64-bit size_t.
        if (text.empty() || text.size() > 18)
            return std::nullopt;
        size_t value = 0;
        for (char c : text) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<size_t>(c - '0');
        }
        return value;
    }

    // The one range a "Range" header names in a file of `size` bytes; first > last when it
    // starts past the end; nothing when the header is absent or of another form.
    std::optional<ByteRange> byteRange(std::string_view header, size_t size)
    {
        constexpr std::string_view unit = "bytes=";
        // A comma means several ranges, which are answered with the whole file.
        if (!header.starts_with(unit) || header.find(',') != std::string_view::npos)
            return std::nullopt;
        header.remove_prefix(unit.size());
        auto dash = header.find('-');
        if (dash == std::string_view::npos)
            return std::nullopt;
        auto from = header.substr(0, dash);
        auto to = header.substr(dash + 1);
        // With 2000 bytes, "bytes=-500" gives 1500 to 1999; a suffix longer than the file starts
        // at 0.
        if (from.empty()) {
            auto suffix = decimal(to);
            if (!suffix || *suffix == 0)
                return std::nullopt;
            return ByteRange { size - std::min(*suffix, size), size - 1 };
        }
        auto first = decimal(from);
        auto last = to.empty() ? std::optional<size_t>(size - 1) : decimal(to);
        if (!first || !last)
            return std::nullopt;
        // Must come before the order check: for "bytes=5000-" in 2000 bytes, last is 1999, and the
        // header would be ignored as reversed instead of answered with 416.
        if (*first >= size)
            return ByteRange { 1, 0 };
        if (*last < *first)
            return std::nullopt;
        return ByteRange { *first, std::min(*last, size - 1) };
    }

}

std::optional<std::filesystem::path> StaticFiles::resolve(const std::filesystem::path& root, std::string_view requestPath)
{
    // Decoding comes before the split, so "%2e%2e" and "%2F" meet the segment checks as ".." and
    // "/".
    auto decoded = StaticFilesDetail::percentDecoded(requestPath);
    if (!decoded || decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos)
        return std::nullopt;
    std::filesystem::path file = root;
    std::string_view rest = *decoded;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        auto segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..")
            return std::nullopt;
        // On POSIX a segment without a slash is never absolute; an absolute one would make /=
        // replace the root.
        file /= std::string(segment);
    }
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        file /= "index.html";
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    // Both sides are made canonical, since the root itself may be relative or a symbolic link and
    // would then not be a prefix of the real file.
    auto realRoot = std::filesystem::canonical(root, error);
    if (error)
        return std::nullopt;
    auto realFile = std::filesystem::canonical(file, error);
    if (error || !StaticFilesDetail::isInside(realRoot, realFile))
        return std::nullopt;
    return realFile;
}

std::string StaticFiles::contentType(const std::filesystem::path& file)
{
    static const std::vector<std::pair<std::string, std::string>> types {
        { ".html", "text/html; charset=utf-8" },
        { ".htm", "text/html; charset=utf-8" },
        { ".css", "text/css; charset=utf-8" },
        { ".js", "application/javascript; charset=utf-8" },
        { ".json", "application/json; charset=utf-8" },
        { ".txt", "text/plain; charset=utf-8" },
        { ".svg", "image/svg+xml" },
        { ".png", "image/png" },
        { ".jpg", "image/jpeg" },
        { ".jpeg", "image/jpeg" },
        { ".gif", "image/gif" },
        { ".webp", "image/webp" },
        { ".ico", "image/x-icon" },
        { ".mp4", "video/mp4" },
        { ".webm", "video/webm" },
        { ".mp3", "audio/mpeg" },
        { ".ogg", "audio/ogg" },
        { ".oga", "audio/ogg" },
        { ".wav", "audio/wav" },
        { ".m4a", "audio/mp4" },
    };
    auto extension = file.extension().string();
    // Lower-casing lets "A.PNG" match. The unsigned char matters because tolower is undefined for
    // negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    for (auto& [suffix, type] : types) {
        if (suffix == extension)
            return type;
    }
    return "application/octet-stream";
}

Reply StaticFiles::serve(const std::filesystem::path& root, std::string_view requestPath, std::string_view range)
{
    Reply reply;
    auto file = resolve(root, requestPath);
    std::ifstream in;
    if (file)
        in.open(*file, std::ios::binary);
    // A file that resolves but can't be opened gets the same 404 as a missing one.
    if (!file || !in.is_open()) {
        reply.status = 404;
        reply.contentType = "text/plain; charset=utf-8";
        reply.body = "sandbox: no page " + std::string(requestPath);
        return reply;
    }
    std::ostringstream body;
    body << in.rdbuf();
    reply.contentType = contentType(*file);
    reply.body = body.str();
    auto part = StaticFilesDetail::byteRange(range, reply.body.size());
    // For an empty file size - 1 wraps around in byteRange, so its result must not be used then.
    if (!part || reply.body.empty())
        return reply;
    const std::string total = std::to_string(reply.body.size());
    if (part->first > part->last) {
        reply.status = 416;
        reply.body.clear();
        reply.contentRange = "bytes */" + total;
        return reply;
    }
    reply.status = 206;
    // Both ends are inclusive, hence the + 1: 0 to 99 is 100 bytes.
    reply.body = reply.body.substr(part->first, part->last - part->first + 1);
    reply.contentRange = "bytes " + std::to_string(part->first) + "-" + std::to_string(part->last) + "/" + total;
    return reply;
}

}
