/*
 * Feeds pieces of a text stream to Fnd::LineFolder and compares the lines it passes on. A line is
 * passed when it first comes, later copies are only counted, and the count is told when the line
 * has been quiet long enough, when finish() is called or when its place is needed for a newer
 * line. Times are plain numbers handed in by the tests, so nothing here waits on a clock.
 */
#include "platform/foundation/LineFolder.h"
#include "platform/foundation/LogText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct LineFolderRun {
    std::vector<std::string> lines;
    // The callback holds this and appends to lines, so lines must be declared first to exist
    // before the folder and outlive it. A copy of this struct would still write into the original.
    // 300 is the quiet time, in the same unit as the times given to write() and expire().
    Fnd::LineFolder folder { [this](std::string_view line) { lines.emplace_back(line); }, 300 };
};

// Pieces of a stream written at one time, then finished: what is passed on.
TEST(LineFolder, DropsBlankLinesAndCountsRepeatsUntilTheEnd)
{
    struct Case {
        const char* label;
        std::vector<const char*> pieces;
        std::vector<std::string> passed;
    };
    // The count repeats the text of the first copy, so the process id and time of later copies do
    // not appear in the output.
    const std::string glib = "** (WebKitWebProcess:2): WARNING **: 12:01:27.527: Unable to connect to D-Bus session bus";
    // Process ids and times are ignored when lines are compared, but other numbers are not: 404
    // and 500 differ, and 1.5 is no time of day. In the third case a comes three times and b
    // twice, giving "2 more times" and "once more". That wording counts the copies after the
    // first.
    const Case cases[] = {
        { "blank lines go", { "\na\n\n  \r\n\t\nb\r\n" }, { "a", "b" } },
        { "so do lines of form feeds and vertical tabs", { "a\n\f\n\v\n \f\v\t\nb\n" }, { "a", "b" } },
        { "repeats, apart or together, are counted and told at the end in the order the lines first came",
            { "a\nb\na\nc\na\nb\n" }, { "a", "b", "c", "repeated 2 more times: a", "repeated once more: b" } },
        { "a line may end in a later piece", { "ab", "c\nab", "c\n" }, { "abc", "repeated once more: abc" } },
        { "what has no end yet is passed on at the end", { "a\ntail" }, { "a", "tail" } },
        { "GLib's process ids and times differ between copies",
            { "\n** (WebKitWebProcess:2): WARNING **: 12:01:27.527: Unable to connect to D-Bus session bus\n",
                "\n** (WebKitWebProcess:31): WARNING **: 12:01:28.456: Unable to connect to D-Bus session bus\n" },
            { glib, "repeated once more: " + glib } },
        { "so do PipeWire's stamps",
            { "[E][00012.345678] pw.conf | can't load config client.conf\n",
                "[E][12:00:01.000001] pw.conf | can't load config client.conf\n",
                "[E][00013.000001] pw.conf | can't load config client.conf\n" },
            { "[E][00012.345678] pw.conf | can't load config client.conf",
                "repeated 2 more times: [E][00012.345678] pw.conf | can't load config client.conf" } },
        { "a time may end the line", { "timeout at 12:00:01.5\ntimeout at 12:00:02.7\n" },
            { "timeout at 12:00:01.5", "repeated once more: timeout at 12:00:01.5" } },
        { "a process id may follow the line's first character", { ":12) gone\n:345) gone\n" },
            { ":12) gone", "repeated once more: :12) gone" } },
        { "other numbers tell lines apart", { "status 404 for 1.5\nstatus 500 for 1.5\nstatus 404 for 2.5\n(a:b)\n(a:1)\n" },
            { "status 404 for 1.5", "status 500 for 1.5", "status 404 for 2.5", "(a:b)", "(a:1)" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LineFolderRun run;
        for (const char* piece : c.pieces)
            run.folder.write(piece, 1);
        // Finishing releases both the unfinished last line and the counts still held back.
        run.folder.finish();
        EXPECT_EQ(run.lines, c.passed);
    }
}

TEST(LineFolder, RepeatsEndAfterTheQuietTimeAndALineComingAgainStartsAfresh)
{
    LineFolderRun run;
    EXPECT_EQ(run.folder.expire(0), std::nullopt);
    run.folder.write("a\n", 0);
    run.folder.write("b\n", 5);
    run.folder.write("a\n", 10);
    // Each new copy restarts a line's quiet time: b, last seen at 5, is due at 305, and a, seen
    // again at 10, at 310. expire() returns the next due time, or nothing when no line is waiting.
    EXPECT_EQ(run.folder.expire(304), 305) << "b is due first";
    EXPECT_EQ(run.folder.expire(305), 310) << "b came once: it ends without a count";
    EXPECT_EQ(run.lines, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(run.folder.expire(310), std::nullopt);
    EXPECT_EQ(run.lines, (std::vector<std::string> { "a", "b", "repeated once more: a" }));
    // Both lines were forgotten by 310, so they are passed on as new, and finish() adds no count
    // because each came once.
    run.folder.write("a\nb\n", 400);
    run.folder.finish();
    EXPECT_EQ(run.lines, (std::vector<std::string> { "a", "b", "repeated once more: a", "a", "b" }));
}

// A line past the bound is passed on once, cut and marked, when the bound is passed; the rest of
// it, however long and in however many pieces, is dropped.
TEST(LineFolder, ALongLineIsCutOnceAndTheLongestUnseenLineIsForgottenFirst)
{
    const std::size_t bound = Fnd::LogText::maxLine;
    const std::string cut = std::string(bound, 'x') + std::string(Fnd::LogText::cutMark);
    struct Case {
        const char* label;
        std::vector<std::string> pieces;
        std::vector<std::string> passed;
    };
    // A line of exactly maxLine bytes is whole; the next byte triggers the cut. Cut lines are
    // compared by what is left of them, so two that differ only beyond the bound, in the 1 and the
    // 2, count as repeats.
    const Case cases[] = {
        { "a line at the bound stays whole", { std::string(bound, 'x') + "\nnext\n" }, { std::string(bound, 'x'), "next" } },
        { "one byte more is cut", { std::string(bound + 1, 'x') + "\nnext\n" }, { cut, "next" } },
        { "in pieces, without end for megabytes", { std::string(bound - 1, 'x'), "xy", std::string(4 << 20, 'y'), "z\nnext\n" },
            { cut, "next" } },
        { "without any end", { std::string(bound, 'x'), std::string(bound, 'y') }, { cut } },
        { "cut lines are counted as others", { std::string(bound, 'x') + "1\n" + std::string(bound, 'x') + "2\n" },
            { cut, "repeated once more: " + cut } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        LineFolderRun run;
        for (const auto& piece : c.pieces)
            run.folder.write(piece, 0);
        // Copied before finish() to show that the cut line came out as soon as the bound was
        // passed, without waiting for a line end.
        auto passedBeforeTheEnd = run.lines;
        run.folder.finish();
        EXPECT_EQ(run.lines, c.passed);
        // The check for emptiness keeps front() from being called on an empty vector when nothing
        // was passed.
        EXPECT_EQ(passedBeforeTheEnd.empty() ? std::string() : passedBeforeTheEnd.front(), c.passed.front()) << "passed when the bound was passed";
    }
    // A stream that goes on after finish() loses no line to a cut made before it.
    LineFolderRun after;
    after.folder.write(std::string(bound + 1, 'x'), 0);
    // finish() must also end the dropping of the cut line's rest; otherwise "next" would be
    // swallowed as part of it.
    after.folder.finish();
    after.folder.write("next\n", 1);
    EXPECT_EQ(after.lines, (std::vector<std::string> { cut, "next" }));

    LineFolderRun run;
    run.folder.write("first\nfirst\n", 1);
    for (std::size_t i = 0; i < Fnd::LineFolder::maxRemembered; ++i)
        run.folder.write("line " + std::to_string(i) + "\n", 2);
    // "first" made room for the newest line: its count is told, and it is new again.
    ASSERT_GE(run.lines.size(), 2u);
    // With "first" remembered, the loop's last line is one more than maxRemembered allows. Making
    // room tells the count of "first" before the new line is passed, which puts it second from the
    // end. The times stay far below 300, so the quiet time plays no part.
    EXPECT_EQ(run.lines[run.lines.size() - 2], "repeated once more: first");
    run.folder.write("first\n", 3);
    EXPECT_EQ(run.lines.back(), "first");
}

}
