/*
 * Builds addresses on the video host from the configuration, which is read again at each call; the
 * plain-http host falls back to host() when it has no setting of its own.
 */
#include "kernel/util/VideoHost.h"

#include "platform/foundation/Config.h"
#include "platform/foundation/Url.h"

std::string VideoHost::host() { return Fnd::Config::shared().text("video.host", "video.zentho.com"); }

std::string VideoHost::frameURL(const Fnd::Str& gameid)
{
    return "https://" + host() + "/frame/" + Fnd::Url::percentEncode(gameid.utf8()) + ".jpeg";
}

std::string VideoHost::placeholderVideoURL()
{
    return "http://" + Fnd::Config::shared().text("video.plainHost", host()) + "/sp/7004.mp4";
}
