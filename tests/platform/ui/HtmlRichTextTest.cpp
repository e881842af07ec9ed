/*
 * Tests the conversion of HTML into attributed text: which tags become lines and styles, which are
 * dropped, and how entities and white space come out. A table of small documents is checked for
 * the resulting string and for the attributes at one chosen piece of it. Further tests cover
 * characters beyond ASCII, the fallback to plain text for markup nested too deeply, and the height
 * at a given width, which must agree with what a label measures.
 */
#include "platform/ui/HtmlRichText.h"
#include "platform/ui/Label.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The colour expected wherever the markup sets none, or sets one that cannot be read.
const Gfx::Color htmlBaseColor = Gfx::Color::rgb(0x333333);

// The attributes of the first character of `piece` (an ASCII piece of an ASCII text).
Gfx::TextAttributes htmlAttributesOf(const Gfx::AttributedText& text, const std::string& piece)
{
    // Takes the first match, so a piece must not occur earlier in the text with other attributes.
    // In ASCII a byte offset equals a character index, which is what attributesAt takes. A missing
    // piece fails the test and then reads index 0, so npos is never used as an index.
    size_t at = text.string().find(piece);
    EXPECT_NE(at, std::string::npos) << piece;
    return text.attributesAt(at == std::string::npos ? 0 : at);
}

TEST(HtmlRichTextTest, TagsOfTheAllowListBecomeLinesAndRuns)
{
    struct Case {
        const char* name;
        const char* html;
        const char* text;
        // A piece of the text and what it must carry.
        const char* piece;
        // The five fields from here on are the full set of attributes compared, so a case also
        // fails when a style it does not ask for appears.
        double size;
        Gfx::Font::Weight weight;
        bool italic;
        bool underline;
        Gfx::Color color;
    };
    const auto regular = Gfx::Font::Weight::Regular;
    const auto bold = Gfx::Font::Weight::Bold;
    // Text without a size of its own is 14. Font sizes follow the HTML scale of 1 to 7: size 5 is
    // 24, and +1 counts from the base of 3, giving size 4, which is 18. The short colour #00f
    // doubles its digits to 0000FF. In the broken markup case the bold tag closes before the
    // italic one, and the piece inside both still carries both styles.
    const Case cases[] = {
        { "paragraphs", "<p>Hello</p><p>World</p>", "Hello\nWorld", "World", 14, regular, false, false, htmlBaseColor },
        { "line breaks", "a<br>b<br/>c", "a\nb\nc", "c", 14, regular, false, false, htmlBaseColor },
        { "bold", "x <b>bold</b> <strong>strong</strong>", "x bold strong", "strong", 14, bold, false, false, htmlBaseColor },
        { "italic", "<i>it</i> <em>em</em>", "it em", "em", 14, regular, true, false, htmlBaseColor },
        { "underline", "<u>under</u>line", "underline", "under", 14, regular, false, true, htmlBaseColor },
        { "plain after bold", "<b>bold</b> rest", "bold rest", "rest", 14, regular, false, false, htmlBaseColor },
        { "font colour and size", "<font color=\"#ff0000\" size=\"5\">big red</font>", "big red", "big", 24, regular, false,
            false, Gfx::Color::rgb(0xFF0000) },
        { "font relative size", "<font size=\"+1\">up</font>", "up", "up", 18, regular, false, false, htmlBaseColor },
        { "span style", "<span style=\"color: #00f; font-size: 18px\">x</span>", "x", "x", 18, regular, false, false,
            Gfx::Color::rgb(0x0000FF) },
        { "span rgb colour", "<span style=\"color:rgb(0, 128, 0)\">g</span>", "g", "g", 14, regular, false, false,
            Gfx::Color::rgb(0x008000) },
        { "nested styles", "<font color=\"red\"><b><u>all</u></b></font>", "all", "all", 14, bold, false, true,
            Gfx::Color::rgb(0xFF0000) },
        { "other style properties ignored", "<span style=\"background:url(http://x/a.png);font-weight:900\">t</span>", "t",
            "t", 14, regular, false, false, htmlBaseColor },
        { "bad colour ignored", "<font color=\"#12\">c</font>", "c", "c", 14, regular, false, false, htmlBaseColor },
        { "lists", "<ul><li>one</li><li>two</li></ul><ol><li>a</li><li>b</li></ol>", "• one\n• two\n1. a\n2. b", "two", 14,
            regular, false, false, htmlBaseColor },
        { "entities", "&lt;tag&gt; &amp; &quot;q&quot;", "<tag> & \"q\"", "&", 14, regular, false, false, htmlBaseColor },
        { "white space collapsed", "  <p>  a \n\t b </p>  <div> c</div> ", "a b\nc", "c", 14, regular, false, false,
            htmlBaseColor },
        { "scripts, styles and pictures dropped",
            "<p>a<script>alert(1)</script><style>p{color:red}</style><img src=\"http://x/y.png\">b</p>"
            "<iframe src=\"http://x\">frame</iframe><link rel=stylesheet href=\"http://x/s.css\">",
            "ab", "b", 14, regular, false, false, htmlBaseColor },
        { "unknown tags keep their text only", "<a href=\"http://x\" style=\"color:red\">link</a> <table><tr><td>t</td></tr></table>",
            "link\nt", "link", 14, regular, false, false, htmlBaseColor },
        { "broken markup recovers", "<b>bold <i>both</b> tail", "bold both tail", "both", 14, bold, true, false,
            htmlBaseColor },
        { "unclosed tags", "<p>one<p>two<li>three", "one\ntwo\n• three", "three", 14, regular, false, false, htmlBaseColor },
    };
    // Created ahead of the loop, so one environment serves all the cases.
    TestSupport::TestEnvironment environment;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Gfx::AttributedText text = UI::HtmlRichText::make(test.html);
        EXPECT_EQ(text.string(), test.text);
        Gfx::TextAttributes attributes = htmlAttributesOf(text, test.piece);
        // The font is dereferenced below, so a missing one ends the test here, with the remaining
        // cases unchecked.
        ASSERT_TRUE(attributes.font);
        EXPECT_EQ(attributes.font->size, test.size);
        EXPECT_EQ(attributes.font->weight, test.weight);
        EXPECT_EQ(attributes.font->italic, test.italic);
        // An underline that was never set counts as no underline.
        EXPECT_EQ(attributes.underline.value_or(false), test.underline);
        EXPECT_EQ(attributes.color, test.color);
    }
}

TEST(HtmlRichTextTest, EntitiesAndTextBeyondAsciiAreDecoded)
{
    TestSupport::TestEnvironment environment;
    Gfx::AttributedText text = UI::HtmlRichText::make("&#x4E2D;&#25991;&nbsp;<b>福利</b>");
    EXPECT_EQ(text.string(), "中文\u00A0福利");
    // Counts characters, not bytes: two from the numeric entities, one no-break space and two in
    // the bold part make 5, while the UTF-8 string is 14 bytes long. Index 3 is therefore the
    // first bold character and index 1 the second decoded entity.
    EXPECT_EQ(text.length(), 5u);
    EXPECT_EQ(text.attributesAt(3).font->weight, Gfx::Font::Weight::Bold);
    EXPECT_EQ(text.attributesAt(1).font->weight, Gfx::Font::Weight::Regular);
}

// Past the parser's limits the markup is dropped and its plain text shown.
TEST(HtmlRichTextTest, MarkupPastTheLimitsFallsBackToPlainText)
{
    TestSupport::TestEnvironment environment;
    // Installed before the conversion, so that the message written during it is captured.
    TestSupport::LogCapture log;
    std::string deep;
    // The 600 tags are never closed, so each one nests a level deeper than the last.
    for (int i = 0; i < 600; ++i)
        deep += "<b>";
    deep += "deep text";
    Gfx::AttributedText text = UI::HtmlRichText::make(deep);
    EXPECT_EQ(text.string(), "deep text");
    // A single run in regular weight shows that the fallback drops the styling as a whole.
    // Applying the tags up to the limit would have left the text bold.
    EXPECT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.attributesAt(0).font->weight, Gfx::Font::Weight::Regular);
    EXPECT_TRUE(log.contains("shown as plain text"));
}

// The height at a width is the height a label of as many lines as needed measures and draws.
TEST(HtmlRichTextTest, HeightAtAWidthIsTheLabelsHeight)
{
    TestSupport::TestEnvironment environment;
    UI::HtmlRichText::Style style;
    style.font = Gfx::Font::system(13);
    style.lineSpacing = 4;
    // The first text mixes font sizes, a list and Chinese text, so its lines differ in height. The
    // empty one checks that both measurements also agree when there is nothing to lay out.
    const char* htmls[] = {
        "<p>充值<b>648</b>元送<font color=\"#FF5A00\" size=\"5\">1000</font>元宝</p><p>每日登录领取礼包，"
        "<span style=\"font-size:20px\">限时</span>活动不可错过。</p><ul><li>一</li><li>二</li></ul>",
        "short",
        "",
    };
    for (const char* html : htmls) {
        SCOPED_TRACE(html);
        for (double width : { 120.0, 343.0 }) {
            Gfx::AttributedText text = UI::HtmlRichText::make(html, style);
            auto label = UI::Label::make({ 0, 0, width, 0 });
            // Zero lines means no limit. With a limit the label would measure a shortened text and
            // the two heights could differ.
            label->setNumberOfLines(0);
            label->setAttributedText(text);
            double height = UI::HtmlRichText::heightForWidth(text, width);
            // Compared exactly, with no tolerance: a view sized by heightForWidth has to match the
            // label to the last fraction.
            EXPECT_EQ(height, label->sizeThatFits({ width, 0 }).height);
            if (*html) {
                EXPECT_GT(height, 0);
            }
        }
    }
    Gfx::AttributedText longText = UI::HtmlRichText::make(htmls[0], style);
    // The narrower width breaks the text into more lines, so the width must really take part in
    // the measurement.
    EXPECT_GT(UI::HtmlRichText::heightForWidth(longText, 120), UI::HtmlRichText::heightForWidth(longText, 343));
}

}
