/*
 * Sorts an incoming URL into a kind and cuts out the piece that kind carries. classify tests the
 * raw text first, then the parsed host and scheme, and returns at the first match, so the order of
 * its tests is part of the result.
 */
#include "kernel/util/IncomingURL.h"

#include "platform/foundation/Url.h"

#include <cctype>

namespace {

bool incomingAllHex(std::string_view text)
{
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

}

Fnd::Str IncomingURL::pieceAfter(std::string_view text, std::string_view marker)
{
    std::size_t start = text.find(marker);
    if (start == std::string_view::npos)
        return Fnd::Str();
    start += marker.size();
    // The search resumes behind the first marker: "result=1result=2" gives "1".
    std::size_t end = text.find(marker, start);
    return Fnd::Str(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

bool IncomingURL::isDeviceUdidForm(std::string_view text)
{
    if (text.size() == 40)
        return incomingAllHex(text);
    if (text.size() == 25 && text[8] == '-')
        return incomingAllHex(text.substr(0, 8)) && incomingAllHex(text.substr(9));
    return false;
}

IncomingURL IncomingURL::classify(std::string_view text, const Schemes& schemes)
{
    if (text.find("h5pay") != std::string_view::npos)
        return { Kind::H5PayResult, pieceAfter(text, "result=") };
    Fnd::Url url = Fnd::Url::parse(text);
    const std::string& scheme = url.scheme();
    const std::string& host = url.host();
    if (host == "safepay")
        return { Kind::Alipay, {} };
    if (scheme == schemes.own && host == "sdk")
        return { Kind::SdkHandoff, pieceAfter(text, "sdk/") };
    if (scheme == schemes.own && host == "udid") {
        Fnd::Str udid = pieceAfter(text, "udid/");
        // A malformed UDID keeps the kind DeviceUdid but carries a nil piece, so the caller can
        // tell it from other URLs.
        if (udid.isNil() || !isDeviceUdidForm(udid.utf8()))
            udid = Fnd::Str();
        return { Kind::DeviceUdid, udid };
    }
    // Takes every remaining host of the own scheme, so it must stay after the "sdk" and "udid"
    // tests.
    if (scheme == schemes.own)
        return { Kind::OwnScheme, {} };
    // Without the empty check, an unset id would equal an empty scheme.
    if (!schemes.wechatAppId.empty() && scheme == schemes.wechatAppId)
        return { Kind::WeChat, {} };
    if (!schemes.qqAppId.empty() && scheme == "tencent" + schemes.qqAppId)
        return { Kind::QQ, {} };
    return { Kind::Other, {} };
}
