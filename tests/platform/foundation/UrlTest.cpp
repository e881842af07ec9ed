/*
 * Checks how URLs are parsed, inspected, encoded and built. Text goes through Url::parse into an
 * object that is either valid, with its parts readable, or invalid, with an empty host and no
 * query items. Building runs the other way, from Components to a Url, and a round trip ties the
 * two together. Throughout, Str() stands for a part that is absent and "" for one that is present
 * but empty.
 */
#include "platform/foundation/Url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Fnd::Str;
using Fnd::Url;

TEST(Url, ParsesComponents)
{
    // A query of "" means a "?" with nothing after it, as in "/p?#frag"; Str() means there was no
    // "?".
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        std::optional<std::uint16_t> port;
        const char* path;
        Str query;
        Str fragment;
    };
    // The host keeps its letter case and loses the brackets of an IPv6 address, and a ":" with no
    // digits gives no port. The first "?" starts the query, so a later "://" stays inside it. In
    // the first backslash case the authority ends before "\", so the host is evil.example and
    // "@web.example" belongs to the path; under vrelgame1 the same characters come before the "@"
    // and the host is h5pay.
    const Case cases[] = {
        { "https://api.example.com/index.php/App/index?api_version=40", "https", "api.example.com", std::nullopt,
            "/index.php/App/index", "api_version=40", Str() },
        { "http://b3.example.com:8080/ok.txt", "http", "b3.example.com", 8080, "/ok.txt", Str(), Str() },
        { "vrelgame1://h5pay?result=success", "vrelgame1", "h5pay", std::nullopt, "", "result=success", Str() },
        { "vrelgame1://udid/0123abcd", "vrelgame1", "udid", std::nullopt, "/0123abcd", Str(), Str() },
        { "itms-services://?action=download-manifest&url=https://h.example/m.plist", "itms-services", "", std::nullopt, "",
            "action=download-manifest&url=https://h.example/m.plist", Str() },
        { "http://[::1]:9000/x", "http", "::1", 9000, "/x", Str(), Str() },
        { "https://user:pw@Host.Example/p?#frag", "https", "Host.Example", std::nullopt, "/p", "", "frag" },
        { "http://h.example:/", "http", "h.example", std::nullopt, "/", Str(), Str() },
        { "/relative/path?q=1", "", "", std::nullopt, "/relative/path", "q=1", Str() },
        { "mailto:a@b.example", "mailto", "", std::nullopt, "a@b.example", Str(), Str() },
        { "https://h.example/游戏", "https", "h.example", std::nullopt, "/游戏", Str(), Str() },
        // "\" ends an http(s) authority as "/" does, as a browser reads it; other schemes keep it.
        { "https://evil.example\\@web.example/p", "https", "evil.example", std::nullopt, "\\@web.example/p", Str(), Str() },
        { "HTTP://web.example\\.evil.example/", "HTTP", "web.example", std::nullopt, "\\.evil.example/", Str(), Str() },
        { "https:\\\\h.example\\p?q=1", "https", "h.example", std::nullopt, "\\p", "q=1", Str() },
        { "https:/\\h.example:8443/", "https", "h.example", 8443, "/", Str(), Str() },
        { "vrelgame1://a\\@h5pay/x", "vrelgame1", "h5pay", std::nullopt, "/x", Str(), Str() },
        // Escapes in a host are kept as written (the host checks refuse them).
        { "https://evil.example%2f.web.example/", "https", "evil.example%2f.web.example", std::nullopt, "/", Str(), Str() },
    };
    for (auto& c : cases) {
        // Names the input for every check in this pass of the loop, including those that stream no
        // message.
        SCOPED_TRACE(c.text);
        Url url = Url::parse(c.text);
        ASSERT_TRUE(url.isValid());
        // The text is kept as given, with its capitals, backslashes and escapes; parsing does not
        // normalise it.
        EXPECT_EQ(url.absoluteString(), c.text);
        EXPECT_EQ(url.scheme(), c.scheme);
        EXPECT_EQ(url.host(), c.host);
        EXPECT_EQ(url.port(), c.port);
        EXPECT_EQ(url.encodedPath(), c.path);
        EXPECT_EQ(url.query(), c.query);
        EXPECT_EQ(url.fragment(), c.fragment);
    }
    Url withUser = Url::parse("https://user:pw@h.example/");
    EXPECT_EQ(withUser.user(), "user");
    EXPECT_EQ(withUser.password(), "pw");
    // There is no "//" after the scheme, so the "@" belongs to the path and not to an authority.
    EXPECT_FALSE(Url::parse("mailto:a@b.example").hasAuthority());
    // path() decodes what encodedPath() leaves as written: %20 becomes a space and the three
    // escapes one Chinese character.
    EXPECT_EQ(Url::parse("https://h.example/a%20b/%E4%B8%AD").path(), "/a b/中");
}

TEST(Url, BadTextGivesAnInvalidUrl)
{
    // The reasons differ: raw spaces or line breaks, a port above 65535 or with a letter in it, a
    // scheme that starts with a digit or is empty, broken escapes, and an IPv6 bracket left open
    // or followed by something other than a port.
    const char* refused[] = {
        "",
        "http://a b.example/",
        "http://h.example/\n",
        "http://h.example:99999/",
        "http://h.example:12a/",
        "1http://h.example/",
        ":nothing",
        "http://h.example/%zz",
        "http://h.example/%4",
        "http://[::1/",
        "http://[::1]x/",
    };
    for (const char* text : refused) {
        Url url = Url::parse(text);
        EXPECT_FALSE(url.isValid()) << text;
        // Parts that could be read, such as the host before port 99999, are withheld too, so a
        // caller that skips isValid() does not get half a result.
        EXPECT_TRUE(url.host().empty());
        EXPECT_TRUE(url.queryItems().empty());
    }
    EXPECT_FALSE(Url().isValid());
}

TEST(Url, LoggableKeepsOnlySchemeAndHost)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    // Login, port, path, query and fragment can carry private data, so they are replaced by "***".
    // A URL with nothing beyond its host is shown unchanged, and one without a host shows just its
    // scheme. Text that is invalid or has no scheme is masked whole.
    const Case cases[] = {
        { "vrelgame1://sdk/eyJ0b2tlbiI6InQifQ==/g", "vrelgame1://sdk/***" },
        { "vrelgame1://h5pay?result=success&token=t1", "vrelgame1://h5pay/***" },
        { "https://user:pw@h.example:8443/p#frag", "https://h.example/***" },
        { "vrelgame1://sdk", "vrelgame1://sdk" },
        { "itms-services://?action=download-manifest", "itms-services://***" },
        { "mailto:a@b.example", "mailto:***" },
        { "/relative?code=1", "***" },
        { "vrelgame1://sdk/a b", "***" }, // invalid
        { "", "***" },
    };
    for (auto& c : cases)
        EXPECT_EQ(Url::parse(c.text).loggable(), c.shown) << c.text;
}

TEST(Url, QueryItems)
{
    Url url = Url::parse("vrelgame1://h5pay?a=1&b=&c&=v&d=%E4%B8%AD&e=a+b&f=x=y&a=2&g=%zz");
    // A malformed escape in the query makes the whole URL invalid; without it:
    EXPECT_FALSE(url.isValid());
    url = Url::parse("vrelgame1://h5pay?a=1&b=&c&=v&d=%E4%B8%AD&e=a+b&f=x=y&a=2");
    ASSERT_TRUE(url.isValid());
    // Order and duplicates are kept. An item splits at its first "=", so "f=x=y" gives "x=y"; "b="
    // has an empty value and "c" has none. A "+" stays a plus sign and is not read as a space.
    std::vector<Url::QueryItem> expected = {
        { "a", "1" },
        { "b", "" },
        { "c", Str() },
        { "", "v" },
        { "d", "中" },
        { "e", "a+b" },
        { "f", "x=y" },
        { "a", "2" },
    };
    EXPECT_EQ(url.queryItems(), expected);
    // Among duplicates the first one wins.
    EXPECT_EQ(url.queryValue("a"), "1");
    // A name without a value reads as "", which leaves nil to mean that the name does not occur.
    EXPECT_EQ(url.queryValue("c"), "");
    EXPECT_TRUE(url.queryValue("zz").isNil());
    EXPECT_TRUE(Url::parse("https://h.example/").queryItems().empty());
    // An empty query gives no items, not one item with an empty name.
    EXPECT_TRUE(Url::parse("https://h.example/?").queryItems().empty());
}

TEST(Url, PercentEncodingUsesUpperCaseHexAndTheChosenSet)
{
    struct Case {
        const char* text;
        Url::Allowed allowed;
        const char* encoded;
    };
    // Escaping works on UTF-8 bytes, so one Chinese character becomes three escapes. Each set
    // keeps what its part may hold: Query leaves "?", "&" and "=" but escapes "#", which would
    // start the fragment; Path escapes "?"; Host keeps brackets and colons but escapes "/".
    const Case cases[] = {
        { "a b+c/d", Url::Allowed::Unreserved, "a%20b%2Bc%2Fd" },
        { "中", Url::Allowed::Unreserved, "%E4%B8%AD" },
        { "AZaz09-._~", Url::Allowed::Unreserved, "AZaz09-._~" },
        { "!*'();:@&=$,?#[]%", Url::Allowed::Unreserved, "%21%2A%27%28%29%3B%3A%40%26%3D%24%2C%3F%23%5B%5D%25" },
        { "a b?c=d&e/f:g@h#i", Url::Allowed::Query, "a%20b?c=d&e/f:g@h%23i" },
        { "a;b/c?d", Url::Allowed::Path, "a%3Bb/c%3Fd" },
        { "a?b#c", Url::Allowed::Fragment, "a?b%23c" },
        { "[::1]:80/x", Url::Allowed::Host, "[::1]:80%2Fx" },
        { "", Url::Allowed::Unreserved, "" },
    };
    for (auto& c : cases)
        EXPECT_EQ(Url::percentEncode(c.text, c.allowed), c.encoded) << c.text;
}

TEST(Url, PercentDecoding)
{
    struct Case {
        const char* text;
        Str decoded;
    };
    // Any bad escape makes the whole result nil, not just the part after it. Hex digits may be
    // lower case. The decoded bytes must also be valid UTF-8: "%E4%B8" holds two bytes of a
    // three-byte character and is refused.
    const Case cases[] = {
        { "%E4%B8%AD", "中" },
        { "%e4%b8%ad", "中" },
        { "a+b%20c", "a+b c" },
        { "", "" },
        { "%zz", Str() },
        { "%4", Str() },
        { "%", Str() },
        { "%FF", Str() }, // no valid UTF-8
        { "%E4%B8", Str() },
    };
    for (auto& c : cases)
        EXPECT_EQ(Url::percentDecode(c.text), c.decoded) << c.text;
    std::string all = "a b/中?&=+%~";
    // The round trip holds even with "%" in the text, because the encoder escapes it as %25.
    EXPECT_EQ(Url::percentDecode(Url::percentEncode(all)), Str(all));
}

TEST(Url, Building)
{
    Url::Components parts;
    parts.scheme = "https";
    parts.host = "b2.example.com";
    parts.path = "/index.php/App/index";
    // A host is enough to get the "//" written; hasAuthority is not set here.
    Url endpoint = Url::build(parts);
    ASSERT_TRUE(endpoint.isValid());
    EXPECT_EQ(endpoint.absoluteString(), "https://b2.example.com/index.php/App/index");

    parts.port = 8443;
    // With a host present, a path that lacks its leading "/" is given one; otherwise it would run
    // into the port.
    parts.path = "ok.txt";
    // buildQuery escapes names and values, and build must not escape them again, or %26 would turn
    // into %2526. An item with a nil value is written without "=", as "flag".
    parts.query = Str(Url::buildQuery({ { "token", "a&b=c+d 中" }, { "flag", Str() }, { "uid", "7" } }));
    parts.fragment = "top";
    EXPECT_EQ(Url::build(parts).absoluteString(), "https://b2.example.com:8443/ok.txt?token=a%26b%3Dc%2Bd%20%E4%B8%AD&flag&uid=7#top");
    EXPECT_EQ(Url::build(parts).queryValue("token"), "a&b=c+d 中");

    Url::Components manifest;
    manifest.scheme = "itms-services";
    // The host is empty, so the flag is what asks for the "//".
    manifest.hasAuthority = true;
    manifest.query = "action=download-manifest";
    EXPECT_EQ(Url::build(manifest).absoluteString(), "itms-services://?action=download-manifest");

    Url::Components ipv6;
    ipv6.scheme = "http";
    // The host is given without brackets, as parsing returns it; build adds them so its colons
    // cannot be confused with the one before the port.
    ipv6.host = "::1";
    ipv6.port = 80;
    EXPECT_EQ(Url::build(ipv6).absoluteString(), "http://[::1]:80");

    // Parsing and rebuilding must give the same text, with an authority, with an empty path and
    // without "//".
    for (const char* text : { "https://u:p@h.example:81/a/b?c=d#e", "vrelgame1://h5pay?result=success", "mailto:a@b" })
        EXPECT_EQ(Url::build(Url::parse(text).components()).absoluteString(), text);

    // Query items encoded with the wider query set keep "/" and ":" but still escape the separators.
    EXPECT_EQ(Url::buildQuery({ { "url", "https://h.example/a?b=1&c=2" } }, Url::Allowed::Query),
        "url=https://h.example/a?b%3D1%26c%3D2");
}

}
