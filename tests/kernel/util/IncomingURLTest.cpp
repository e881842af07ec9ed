/*
 * Checks how an incoming URL is sorted into a kind, together with the piece of text that kind
 * carries, and how the text of an SDK hand-off is taken apart. The piece found for SdkHandoff has
 * the form that SDKHandoffText::decode() splits into a dictionary and a scheme. In both steps nil
 * and empty mean different things: nil that the part is absent, empty that its separator is there
 * with nothing after it.
 */
#include "kernel/util/IncomingURL.h"
#include "kernel/util/SDKHandoffText.h"

#include "platform/foundation/Base64.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Kind = IncomingURL::Kind;

TEST(IncomingURL, KindAndPiece)
{
    const IncomingURL::Schemes schemes { "vrelgame1", "wx77", "1000" };
    const std::string udid40 = "0123456789abcdef0123456789ABCDEF01234567";
    struct Case {
        std::string url;
        Kind kind;
        const char* piece; // nullptr: nil
    };
    // A repeated marker ends the piece: sdk/ab/sdk/cd gives ab/ and result=fail&result=x gives
    // fail&. h5pay and safepay are recognized under foreign schemes too, whereas sdk needs the
    // app's own. A udid of 40 characters, or of 8, a hyphen and 16, is accepted; with 41
    // characters or an X for the hyphen the kind stays DeviceUdid but the piece is nil.
    const Case cases[] = {
        { "vrelgame1://h5pay?result=success", Kind::H5PayResult, "success" },
        { "https://pay.example.com/h5pay?result=fail&result=x", Kind::H5PayResult, "fail&" },
        { "vrelgame1://h5pay", Kind::H5PayResult, nullptr },
        { "vrelgame1://safepay/?x", Kind::Alipay, nullptr },
        { "otherapp://safepay/", Kind::Alipay, nullptr },
        { "vrelgame1://sdk/QUJD/game", Kind::SdkHandoff, "QUJD/game" },
        { "vrelgame1://sdk/ab/sdk/cd", Kind::SdkHandoff, "ab/" },
        { "vrelgame1://sdk", Kind::SdkHandoff, nullptr },
        { "vrelgame1://sdk/", Kind::SdkHandoff, "" },
        { "vrelgame1://udid/" + udid40, Kind::DeviceUdid, udid40.c_str() },
        { "vrelgame1://udid/00008030-001A2B3C4D5E6F70", Kind::DeviceUdid, "00008030-001A2B3C4D5E6F70" },
        { "vrelgame1://udid/00008030X001A2B3C4D5E6F70", Kind::DeviceUdid, nullptr },
        { "vrelgame1://udid/" + udid40 + "0", Kind::DeviceUdid, nullptr },
        { "vrelgame1://udid/", Kind::DeviceUdid, nullptr },
        { "vrelgame1://pay?ok", Kind::OwnScheme, nullptr },
        { "otherapp://sdk/QUJD/game", Kind::Other, nullptr },
        { "wx77://pay/?ret=0", Kind::WeChat, nullptr },
        { "tencent1000://qzapp", Kind::QQ, nullptr },
        { "1000://qzapp", Kind::Other, nullptr },
        { "", Kind::Other, nullptr },
        { "not a url at all", Kind::Other, nullptr },
    };
    for (auto& test : cases) {
        auto incoming = IncomingURL::classify(test.url, schemes);
        EXPECT_EQ(incoming.kind, test.kind) << test.url;
        // Compared before the text, so that an empty piece can't pass for nil.
        EXPECT_EQ(incoming.piece.isNil(), test.piece == nullptr) << test.url;
        if (test.piece) {
            EXPECT_EQ(incoming.piece.utf8(), test.piece) << test.url;
        }
    }

    // Without WeChat and QQ app ids their schemes are nobody's.
    EXPECT_EQ(IncomingURL::classify("://x", { "vrelgame1", "", "" }).kind, Kind::Other);
    // With an empty id the QQ scheme would shrink to the bare prefix, which must not match.
    EXPECT_EQ(IncomingURL::classify("tencent://x", { "vrelgame1", "", "" }).kind, Kind::Other);
}

TEST(SDKHandoffText, Decode)
{
    TestSupport::TestEnvironment environment;
    auto base64 = [](std::string_view text) { return Fnd::Base64::encode(text); };
    const std::string dictionary = R"({"username":"gamer","token":"t","uid":31})";
    struct Case {
        const char* name;
        std::string text;
        bool decoded;
        const char* scheme; // nullptr: nil
    };
    // The cut is at the last slash because Base64 may contain slashes: the three question marks in
    // the second row start at byte 30, a multiple of three, and encode to Pz8/. With
    // /gamescheme/more the first part therefore keeps /gamescheme and no longer decodes. The
    // scheme is returned even when the dictionary fails.
    const Case cases[] = {
        { "dictionary and scheme", base64(dictionary) + "/gamescheme", true, "gamescheme" },
        { "Base64 holding a slash", base64(R"({"username":"gamer","token":"t???","uid":31})") + "/gamescheme", true, "gamescheme" },
        { "cut at the last slash", base64(dictionary) + "/gamescheme/more", false, "more" },
        { "no scheme", base64(dictionary), true, nullptr },
        { "empty scheme", base64(dictionary) + "/", true, "" },
        { "not Base64", "not*base64/gamescheme", false, "gamescheme" },
        { "Base64 of no JSON", base64("plain") + "/g", false, "g" },
        { "Base64 of a JSON list", base64("[1,2]") + "/g", false, "g" },
        { "Base64 of bytes that are not UTF-8", base64("\xc3\x28{}") + "/g", false, "g" },
        { "empty", "", false, nullptr },
    };
    for (auto& test : cases) {
        auto handoff = SDKHandoffText::decode(test.text);
        EXPECT_EQ(handoff.dictionary.isObject(), test.decoded) << test.name;
        if (!test.decoded) {
            // A failed decode leaves the dictionary missing, not an empty object, so callers can
            // tell it from a hand-off without entries.
            EXPECT_TRUE(handoff.dictionary.isMissing()) << test.name;
        }
        EXPECT_EQ(handoff.scheme.isNil(), test.scheme == nullptr) << test.name;
        if (test.scheme) {
            EXPECT_EQ(handoff.scheme.utf8(), test.scheme) << test.name;
        }
    }
    auto handoff = SDKHandoffText::decode(base64(dictionary) + "/g");
    EXPECT_EQ(handoff.dictionary["username"].text(), "gamer");
    EXPECT_EQ(handoff.dictionary["uid"].intValue(), 31);
}

}
