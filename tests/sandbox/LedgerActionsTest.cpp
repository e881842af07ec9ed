/*
 * Checks two parts of a user's account against a running sandbox server: the paged ledgers of gold
 * and points, and the appeal form with its uploaded pictures. The ledger tests read the rows that
 * the demo account comes with and depend on their number. The appeal test seeds its own rows for
 * each case, sends one upload and compares the tables before and after. It also sets the server's
 * clock, because the appeal limits are counted per day.
 */
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "tests/sandbox/AccountFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

class LedgerActionsTest : public SandboxTesting::AccountFixture { };

// A picture's first bytes padded to `size`.
std::string appealPicture(std::int64_t size, bool png = false)
{
    // JPEG data starts with FF D8 FF and PNG with a fixed signature of eight bytes. The rest is
    // zero padding, so a test can hit an exact size without a real image; the server is expected
    // to judge the format by these first bytes. A size below the signature's length would cut it
    // off.
    std::string bytes = png ? std::string("\x89PNG\r\n\x1A\n", 8) : std::string("\xFF\xD8\xFF", 3);
    bytes.resize(static_cast<std::size_t>(size), '\0');
    return bytes;
}

TEST_F(LedgerActionsTest, PagesAreTheUsersOwnNewestFirstAndCheckTheirFields)
{
    // The same request without a session is refused before any rows are read out.
    EXPECT_EQ(call("gold_record", { { "type", "1" }, { "page", "1" }, { "pagecount", "12" } })["state"].text(), "no_login");
    auto demo = login("demo001", "demo123");

    auto first = call("gold_record", { { "type", "1" }, { "page", "1" }, { "pagecount", "5" } }, &demo);
    ASSERT_EQ(first["state"].text(), "ok") << first.dump();
    ASSERT_EQ(first["data"].size(), 5u);
    // Rows with the same logtime may stand next to each other, so the check is "not older than the
    // next", not strictly newer.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_GE(first["data"][i - 1]["logtime"].int64Value(), first["data"][i]["logtime"].int64Value());
    // Type 1 lists income, whose amounts are text with a leading plus sign.
    EXPECT_EQ(first["data"][0]["jiapingtaibi"].text().substr(0, 1), "+");

    // Fourteen income rows: the third page of five holds four, the fourth none.
    EXPECT_EQ(call("gold_record", { { "type", "1" }, { "page", "3" }, { "pagecount", "5" } }, &demo)["data"].size(), 4u);
    // A page past the end is no error: the state stays ok and data is an empty string, not an
    // empty array.
    auto past = call("gold_record", { { "type", "1" }, { "page", "4" }, { "pagecount", "5" } }, &demo);
    EXPECT_EQ(past["state"].text(), "ok");
    EXPECT_EQ(past["data"], Fnd::Json(""));

    // Three rows fit on a page of twelve, so this is the whole points ledger for type 2, spending
    // included.
    auto points = call("community_integral_balance", { { "page", "1" }, { "type", "2" }, { "pagecount", "12" } }, &demo);
    ASSERT_EQ(points["data"].size(), 3u) << points.dump();
    EXPECT_EQ(points["data"][0]["amount"], Fnd::Json(-100)) << "a whole amount goes as a number";
    EXPECT_EQ(points["data"][0]["type_name"].text(), "积分商城兑换");

    // Pages out of range are clamped (PagingLimitsTest); an unknown direction is refused.
    for (const char* type : { "3", "0", "x" })
        EXPECT_ACCOUNT_REPLY(call("gold_record", { { "type", type }, { "page", "1" }, { "pagecount", "12" } }, &demo), "error", "参数错误");
}

TEST_F(LedgerActionsTest, AnAppealNeedsANameAnAddressAndPictures)
{
    // No session is reported first, even though the pictures are missing as well.
    EXPECT_EQ(call("paypal_verify", { { "realname", "Amy" }, { "email", "amy@example.com" } })["state"].text(), "no_login");
    auto demo = login("demo001", "demo123");
    // The three refusals show the order of the checks: name, then address, then pictures. None of
    // these calls sends a file, yet the first two complain about the field that comes earlier.
    EXPECT_ACCOUNT_REPLY(call("paypal_verify", { { "realname", "" }, { "email", "amy@example.com" } }, &demo), "error", "请输入姓名");
    EXPECT_ACCOUNT_REPLY(call("paypal_verify", { { "realname", "Amy" }, { "email", "amy@example" } }, &demo), "error",
        "请输入正确的Email");
    EXPECT_ACCOUNT_REPLY(call("paypal_verify", { { "realname", "Amy" }, { "email", "amy@example.com" } }, &demo), "error",
        "请上传有效证件照");
}

// An appeal's documents are JPEG or PNG pictures of at most 4 MiB each under distinct names; a
// user files at most five appeals and 24 MiB of their pictures a platform day (UTC+8). What
// other days or other users sent does not count, and a refused appeal keeps nothing.
TEST_F(LedgerActionsTest, AppealPicturesArePicturesBoundedEachAndADay)
{
    // 04:00 UTC, which is 12:00 in UTC+8. The platform day therefore began twelve hours, or 43200
    // seconds, earlier, at 1709222400.
    constexpr std::int64_t noon = 1709265600;
    // A fixed clock keeps the run from crossing a day's end between seeding and upload.
    server.clock().set(noon);
    const std::int64_t today = Sandbox::Clock::dayStart(noon);
    // One second before the day starts. Together with `today`, its very first second, this tests
    // both sides of the boundary.
    const std::int64_t yesterday = today - 1;
    const std::int64_t largest = 4 * 1024 * 1024;
    const std::int64_t dayBytes = 24 * 1024 * 1024;
    const char* tooManyAppeals = "今天已经提交了很多次申诉了，明天再来吧";
    const char* tooManyBytes = "今天上传的图片太多了，明天再来吧";
    using Files = std::vector<std::pair<std::string, std::string>>;
    const Files one { { "upload_pic1", appealPicture(100) } };
    // What is in the tables before the upload, the files sent, and the refusal expected.
    struct Case {
        const char* name;
        std::int64_t uid; // whose earlier appeals
        int earlier;
        std::int64_t earlierBytes; // of the first earlier appeal's picture
        std::int64_t when;
        Files files;
        const char* refusal; // nullptr: kept
    };
    // Limits are tried on both sides. For a picture that is 4194304 bytes against one more. For
    // the day, 3000 bytes are left free: 1000 + 2000 fills them exactly and is kept, 1000 + 2001
    // is refused. For the count, four earlier appeals allow a fifth and five don't. Where a good
    // picture comes with a bad one, the whole appeal must be refused.
    const Case cases[] = {
        { "a JPEG and a PNG", 10001, 0, 0, today, { { "upload_pic1", appealPicture(1000) }, { "upload_pic2", appealPicture(1000, true) } },
            nullptr },
        { "a picture of the largest size", 10001, 0, 0, today, { { "upload_pic1", appealPicture(largest) } }, nullptr },
        { "a byte larger", 10001, 0, 0, today, { { "upload_pic1", appealPicture(largest + 1) } }, "图片过大" },
        { "a text file", 10001, 0, 0, today, { { "upload_pic1", std::string(64, 'x') } }, "图片格式错误" },
        { "a GIF after a picture", 10001, 0, 0, today, { { "upload_pic1", appealPicture(100) }, { "upload_pic2", "GIF89a" + std::string(64, '\0') } },
            "图片格式错误" },
        { "an empty file", 10001, 0, 0, today, { { "upload_pic1", "" } }, "图片不能为空" },
        { "one name twice", 10001, 0, 0, today, { { "upload_pic1", appealPicture(100) }, { "upload_pic1", appealPicture(200) } },
            "图片参数错误" },
        { "a seventh picture", 10001, 0, 0, today, { { "upload_pic7", appealPicture(100) } }, "图片参数错误" },
        { "one appeal short of the day's", 10001, 4, 0, today, one, nullptr },
        { "the day's appeals", 10001, 5, 0, today, one, tooManyAppeals },
        { "yesterday's appeals", 10001, 5, 0, yesterday, one, nullptr },
        { "another user's appeals", 10002, 5, 0, today, one, nullptr },
        { "pictures up to the day's bytes", 10001, 1, dayBytes - 3000, today,
            { { "upload_pic1", appealPicture(1000) }, { "upload_pic2", appealPicture(2000) } }, nullptr },
        { "a byte past the day's bytes", 10001, 1, dayBytes - 3000, today,
            { { "upload_pic1", appealPicture(1000) }, { "upload_pic2", appealPicture(2001) } }, tooManyBytes },
        { "yesterday's bytes", 10001, 1, dayBytes, yesterday, { { "upload_pic1", appealPicture(largest) } }, nullptr },
        { "another user's bytes", 10002, 1, dayBytes, today, { { "upload_pic1", appealPicture(largest) } }, nullptr },
    };
    auto demo = login("demo001", "demo123");
    const SandboxTesting::AccountFields form { { "realname", "Amy" }, { "email", "amy@example.com" } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Cases share one server, so rows left by the case before would count towards this one's
        // limits. Pictures go before the appeals they point to through appeal_id.
        server.withDatabase([&](Sandbox::Database& database) {
            database.run("DELETE FROM paypal_appeal_pictures");
            database.run("DELETE FROM paypal_appeals");
            for (int i = 0; i < test.earlier; ++i) {
                database.run("INSERT INTO paypal_appeals (uid, realname, email, logtime) VALUES (?, 'Amy', 'amy@example.com', ?)",
                    { test.uid, test.when });
                // All earlier bytes hang on the first appeal. The blob has just 16 bytes while the
                // size column claims the full amount, so nearly 24 MiB can be simulated cheaply;
                // the day's total has to come from that column. lastInsertId() must still refer to
                // the appeal inserted just above.
                if (i == 0 && test.earlierBytes > 0)
                    database.run("INSERT INTO paypal_appeal_pictures (appeal_id, part_name, file_name, content_type, bytes, size) "
                                 "VALUES (?, 'upload_pic1', 'upload_pic1.jpg', '', ?, ?)",
                        { database.lastInsertId(), appealPicture(16), test.earlierBytes });
            }
        });
        // Counted after seeding, so that a refused upload can be shown to leave both tables as
        // they were, without even an appeal that lacks its pictures.
        const std::int64_t appeals = numberOf("SELECT COUNT(*) AS n FROM paypal_appeals");
        const std::int64_t pictures = numberOf("SELECT COUNT(*) AS n FROM paypal_appeal_pictures");
        auto reply = upload("paypal_verify", form, demo, test.files);
        if (test.refusal) {
            EXPECT_ACCOUNT_REPLY(reply, "error", test.refusal);
            EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM paypal_appeals"), appeals);
            EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM paypal_appeal_pictures"), pictures);
            continue;
        }
        EXPECT_ACCOUNT_REPLY(reply, "ok", "提交成功");
        // 10001 is the uid demo001 uploads under. Earlier appeals of 10002 are not counted, so
        // those cases expect 1.
        EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM paypal_appeals WHERE uid = 10001"), (test.uid == 10001 ? test.earlier : 0) + 1);
        std::int64_t sent = 0;
        for (const auto& [name, bytes] : test.files)
            sent += static_cast<std::int64_t>(bytes.size());
        EXPECT_EQ(numberOf("SELECT COUNT(*) AS n FROM paypal_appeal_pictures"), pictures + static_cast<std::int64_t>(test.files.size()));
        // The newest appeal is the one just sent. A row whose recorded size differs from its real
        // length drops out of the sum, which then falls short of `sent`. The cast makes LENGTH
        // count bytes, not characters, which matters for binary data full of zeros. For the JPEG
        // and the PNG of the first case the sum is 2000.
        EXPECT_EQ(numberOf("SELECT COALESCE(SUM(size), 0) AS n FROM paypal_appeal_pictures "
                           "WHERE appeal_id = (SELECT MAX(id) FROM paypal_appeals) AND size = LENGTH(CAST(bytes AS BLOB))"),
            sent);
    }
}

}
