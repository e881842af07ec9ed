/*
 * Runs one table of lines through LogText::append and compares the text written: escapes, the cut
 * and the bound are all judged by exact output, so a row states both what is kept and where the
 * cut mark goes.
 */
#include "platform/foundation/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogText, EscapesControlBytesAndBytesOutsideUtf8AndCutsPastTheBound)
{
    const std::size_t bound = Fnd::LogText::maxLine;
    const std::string cut(Fnd::LogText::cutMark);
    struct Case {
        const char* label;
        std::string line;
        std::string written;
    };
    const Case cases[] = {
        { "plain text and tabs stay", "a\tb c", "a\tb c" },
        { "UTF-8 stays", "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80" },
        { "control bytes are escaped", std::string("\x1b[2J\r\a\n\x7f", 8) + std::string(1, '\0') + "x",
            "\\x1b[2J\\x0d\\x07\\x0a\\x7f\\x00x" },
        { "so are bytes outside UTF-8, one by one", "\xff\xc3(\xe4\xb8 \xed\xa0\x80", "\\xff\\xc3(\\xe4\\xb8 \\xed\\xa0\\x80" },
        { "a line at the bound stays whole", std::string(bound, 'a'), std::string(bound, 'a') },
        { "a longer one is cut at the bound", std::string(bound + 1, 'a'), std::string(bound, 'a') + cut },
        { "a character is not split", std::string(bound - 1, 'a') + "\xc3\xa9", std::string(bound - 1, 'a') + cut },
        { "nor an escape", std::string(bound - 3, 'a') + "\x01", std::string(bound - 3, 'a') + cut },
        { "escapes count at their written size", std::string(bound / 4, '\x01') + "a",
            [] {
                std::string escapes;
                // Each escape takes four bytes, so maxLine / 4 of them fill the bound and the
                // closing 'a' gives way to the cut mark; this holds while maxLine is a multiple of
                // four.
                for (std::size_t i = 0; i < Fnd::LogText::maxLine / 4; ++i)
                    escapes += "\\x01";
                return escapes;
            }() + std::string(Fnd::LogText::cutMark) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The seven bytes already there must survive and must not count, or the row at the bound
        // would be cut.
        std::string written = "before ";
        Fnd::LogText::append(written, c.line);
        EXPECT_EQ(written, "before " + c.written);
    }
}

}
