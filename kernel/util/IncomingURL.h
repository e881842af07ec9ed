#pragma once

#include "platform/foundation/Str.h"

#include <string>
#include <string_view>

// What a URL handed to the client asks for, decided from its text alone; AppDelegateShell acts
// on it. The rules, first match wins: a text holding "h5pay" is an H5 pay result; the host
// "safepay" is Alipay's; the client's own scheme with the host "sdk" is a game SDK hand-off,
// with "udid" a device UDID, with any other host a pay result URL; the WeChat and QQ schemes
// go to their clients.
class IncomingURL {
public:
    enum class Kind { H5PayResult, Alipay, SdkHandoff, DeviceUdid, OwnScheme, WeChat, QQ, Other };

    struct Schemes {
        std::string own;
        std::string wechatAppId; // empty: no WeChat scheme
        std::string qqAppId; // empty: no QQ scheme
    };

    Kind kind { Kind::Other };
    // The piece the URL carries, nil when it carries none: the H5 pay result (after "result="),
    // the hand-off text (after "sdk/"), the UDID (after "udid/", only in a device UDID's form).
    Fnd::Str piece;

    static IncomingURL classify(std::string_view text, const Schemes& schemes);

    // The text after the first `marker`, up to its next occurrence (or the end); nil when the
    // marker does not occur.
    static Fnd::Str pieceAfter(std::string_view text, std::string_view marker);
    // 40 hexadecimal digits, or 8 + "-" + 16.
    static bool isDeviceUdidForm(std::string_view text);
};
