/*
 * Builds https picture addresses from the configured host, with a built-in fallback.
 */
#include "core/shell/VideoHostURL.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Url.h"

std::string VideoHostURL::frameURL(const Fnd::Str& gameid)
{
    // A nil id becomes the text "(null)" instead of an empty name.
    const std::string id = gameid.isNil() ? std::string("(null)") : gameid.utf8();
    return Fnd::format("https://%@/frame/%@.jpeg", Fnd::Config::shared().text("video.host", "video.zentho.com"),
        Fnd::Url::percentEncode(id));
}
