/*
 * Checks the text, layout and decisions of the community question screens by running tables of
 * inputs against expected results. Static helpers such as the count line, line counter, bar choice
 * and text cut are called directly, while cells and the tip pop-up are built for real and read
 * back through their subviews. Models come from JSON literals, so the checks also cover how
 * missing or oddly typed fields are read. Cells are reused from row to row on purpose, which means
 * a state left over from the previous model makes the next row fail.
 */
#include "community/AskQuestionCell.h"
#include "community/AskQuestionCell1.h"
#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionTipView.h"
#include "community/AskQuestionVC.h"
#include "community/QuestionModel.h"
#include "community/WriteQuestionVC.h"
#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// GoogleTest builds a new fixture for each test, so the environment is in place before a body
// creates any view and nothing in it carries over to the next test.
class QuestionTablesTest : public testing::Test {
protected:
    TestSupport::TestEnvironment environment;
    // Read from the screen at each call, so the expected positions follow the screen size instead
    // of a fixed number.
    double width() const { return UI::Screen::main().width(); }
};

// Finds the run covering a position and gives its colour. Positions are counted in 16-bit units,
// not UTF-8 bytes, so "共" takes one. An index outside the runs gives nullopt, which is unequal to
// any real colour: an EXPECT_NE passes there too, so keep the tested positions inside the text.
std::optional<Gfx::Color> colourAt(const Gfx::AttributedText& text, std::size_t index)
{
    // The end of a range is exclusive: a run at 1 with length 4 covers 1 to 4, and 5 belongs to
    // the next.
    for (const auto& run : text.runs())
        if (index >= run.range.location && index < run.range.end())
            return run.attributes.color;
    return std::nullopt;
}

std::shared_ptr<QuestionModel> question(const std::string& json)
{
    return QuestionModel::modelWithDict(Fnd::Json::parse(json));
}

// "共Q条提问，A个回答": the counts in 万 units, each dark on the grey line.
TEST_F(QuestionTablesTest, CountLineShowsTenThousandsWithTheCountsDark)
{
    struct Case {
        int questions;
        int answers;
        const char* text;
        // Position of the first digit of the answer count. In "共9999条提问，2.5万个回答" the comma is at
        // 8, so the count starts at 9.
        std::size_t answersAt;
    };
    // Below 10000 the number stands as it is. An exact multiple has no decimal, 30000 giving 3万,
    // while others keep one even when it is zero: 10001 is 1.0001 units and shows as 1.0万.
    const Case cases[] = {
        { 9999, 25000, "共9999条提问，2.5万个回答", 9 },
        { 30000, 0, "共3万条提问，0个回答", 7 },
        { 12000, 10001, "共1.2万条提问，1.0万个回答", 9 },
    };
    const Gfx::Color dark = Gfx::Color::rgb(0x232323);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto text = AskQuestionVC::countText(c.questions, c.answers);
        EXPECT_EQ(text.string(), c.text);
        EXPECT_NE(colourAt(text, 0), dark); // "共"
        EXPECT_EQ(colourAt(text, 1), dark);
        EXPECT_NE(colourAt(text, c.answersAt - 1), dark); // "，"
        EXPECT_EQ(colourAt(text, c.answersAt), dark);
        EXPECT_NE(colourAt(text, Fnd::Text16::length(c.text) - 1), dark); // "答"
    }
}

// The line count divides by the system face's own line height: a CJK line, taller than it,
// still counts one; the row height follows the count and the answers.
TEST_F(QuestionTablesTest, LineCountAndRowHeights)
{
    // The expected wraps depend on this width; a different screen width or inset can move the
    // two-line samples to another count.
    const double listWidth = width() - 71;
    struct Case {
        const char* content;
        int lines;
    };
    const Case cases[] = {
        { "", 0 },
        { "How to play?", 1 },
        { "公会战每周几开启？", 1 },
        { "How do I beat the chapter three boss when it keeps winning?", 2 },
        { "副本卡在第十关怎么办？试了好几次都打不过最后那个护盾怪", 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(QuestionModel::lineCount(c.content, listWidth), c.lines);
    }
    // The row as drawn, one reused cell: a one-line question 30 high, else 40; the first answer
    // and the count line when the list holds one, else the waiting line alone.
    struct Row {
        // Written straight into the model, so the heights are tested apart from text measuring.
        int lines;
        const char* answers;
        double height;
        const char* answer;
        const char* count;
    };
    // From the 100 of a one-line question without answers, the taller question adds 10 and an
    // answer adds 22, so both give 132. Zero lines takes the taller form. A string or an object in
    // place of the answer array counts as no answers, even though a_count is 3.
    const Row rows[] = {
        { 1, "[]", 100, "暂无回答，等待大神赶来~", nullptr },
        { 1, "[{\"content\":\"a\"}]", 122, "a", "查看全部3个回答" },
        { 2, "[]", 110, "暂无回答，等待大神赶来~", nullptr },
        { 0, "\"none\"", 110, "暂无回答，等待大神赶来~", nullptr },
        { 2, "[{\"content\":\"a\"}]", 132, "a", "查看全部3个回答" },
        { 0, "{\"content\":\"a\"}", 110, "暂无回答，等待大神赶来~", nullptr },
    };
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<AskQuestionCell>("AskQuestionCell");
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.lines) + " " + row.answers);
        auto model = question(std::string("{\"a_count\":3,\"answerlist\":") + row.answers + "}");
        // Must be set before both calls below, since the row height and the question label's
        // height depend on it.
        model->question_line = row.lines;
        EXPECT_EQ(AskQuestionCell::heightFor(*model), row.height);
        cell->setQuestionModel(model);
        EXPECT_EQ(cell->quesLab->frame().height(), row.lines == 1 ? 30 : 40);
        EXPECT_EQ(cell->ansLab->text().utf8(), row.answer);
        // Rows with and without answers alternate, so the reused cell has to hide this label again
        // as well as show it.
        EXPECT_EQ(cell->countLab->isHidden(), row.count == nullptr);
        if (row.count)
            EXPECT_EQ(cell->countLab->text().utf8(), row.count);
    }
}

// The like button sits 45 from the edge without a count; with one, the count ends 20 from the
// edge and the button lies 25 left of it. A liked answer's button runs nothing.
TEST_F(QuestionTablesTest, AnswerRowPlacesTheLikeAndIgnoresALikedTap)
{
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<AskQuestionCell1>("AskQuestionCell1");
    int runs = 0;
    cell->setZanClick([&](const std::shared_ptr<QuestionModel>&, const UI::IndexPath&) { ++runs; });

    cell->setQuestionModel(question(R"({"aid":1,"content":"答案","like_count":0,"me_like":0})"));
    EXPECT_TRUE(cell->zanLab->isHidden());
    EXPECT_DOUBLE_EQ(cell->zanBtn->frame().minX(), width() - 45);
    cell->zanAnswer();
    EXPECT_EQ(runs, 1);

    // Same cell as before: the count label hidden by the first model has to come back.
    cell->setQuestionModel(question(R"({"aid":2,"content":"答案","like_count":7,"me_like":1})"));
    EXPECT_FALSE(cell->zanLab->isHidden());
    EXPECT_EQ(cell->zanLab->text(), "7");
    EXPECT_NEAR(cell->zanLab->frame().maxX(), width() - 20, 1e-9);
    // The button follows the label's left edge, so a wider count pushes it further left. The
    // tolerance allows for rounding in the measured text width.
    EXPECT_NEAR(cell->zanBtn->frame().minX(), cell->zanLab->frame().minX() - 25, 1e-9);
    EXPECT_EQ(cell->zanLab->textColor(), Gfx::Color::rgb(0x288DFF));
    cell->zanAnswer();
    EXPECT_EQ(runs, 1);

    // The liked look is me_like 1 alone; any count but 0 shows; a tap runs only at me_like 0.
    struct Look {
        const char* fields;
        bool count;
        bool liked;
        bool tapRuns;
    };
    // The look and the tap are separate decisions: me_like 2 or -1 is drawn as not liked, yet the
    // tap is ignored. With both fields missing the row acts as if they were 0.
    const Look looks[] = {
        { R"({"like_count":0,"me_like":1})", false, true, false },
        { R"({"like_count":3,"me_like":0})", true, false, true },
        { R"({"like_count":-1,"me_like":2})", true, false, false },
        { R"({"like_count":1,"me_like":-1})", true, false, false },
        { R"({})", false, false, true },
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.fields);
        cell->setQuestionModel(question(look.fields));
        EXPECT_EQ(cell->zanLab->isHidden(), !look.count);
        EXPECT_EQ(cell->zanLab->textColor(), Gfx::Color::rgb(look.liked ? 0x288DFF : 0x999999));
        EXPECT_EQ(cell->zanBtn->currentImage(), UI::Image::named(look.liked ? "qoa_home_zanColor" : "qoa_home_zan"));
        // The counter runs on through the whole test, so each row compares the difference.
        const int before = runs;
        cell->zanAnswer();
        EXPECT_EQ(runs - before, look.tapRuns ? 1 : 0);
    }

    // A long answer pushes the date and the like below it.
    cell->setQuestionModel(question(std::string(R"({"content":")") + std::string(60, 'w') + " " + std::string(60, 'w') + "\"}"));
    // Proves the answer grew past a single short line, so that the next check really measures the
    // like button under a tall label.
    EXPECT_GT(cell->ansLab->frame().height(), 20);
    EXPECT_DOUBLE_EQ(cell->zanBtn->frame().minY(), cell->ansLab->frame().maxY() + 10);
}

// The bottom bar: the first case that holds decides.
TEST_F(QuestionTablesTest, BottomBarTable)
{
    using Bar = AskQuestionDetailVC::Bar;
    struct Case {
        int viewer;
        const char* question;
        int state;
        Bar bar;
    };
    // A viewer of 0 is a visitor even at state 1. For the asker, whose uid may be a number or a
    // string, status 1 wins over can_solve, and state 1 does not lead to Invited. For other
    // viewers the state decides: -3 to -5 give Visitor, -2 Answered, 1 Invited, and the tested
    // rest Keep.
    const Case cases[] = {
        { 0, R"({"uid":5,"status":1})", 1, Bar::Visitor },
        { 5, R"({"uid":5,"status":1,"can_solve":1,"a_count":3})", 0, Bar::AskAgain },
        { 5, R"({"uid":"5","status":0,"can_solve":1,"a_count":3})", 0, Bar::Solve },
        { 5, R"({"uid":5,"status":0,"can_solve":0,"a_count":3})", 1, Bar::None },
        { 5, R"({"uid":5})", 1, Bar::Waiting },
        { 6, R"({"uid":5})", -3, Bar::Visitor },
        { 6, R"({"uid":5})", -4, Bar::Visitor },
        { 6, R"({"uid":5})", -5, Bar::Visitor },
        { 6, R"({"uid":5})", -2, Bar::Answered },
        { 6, R"({"uid":5,"status":1})", 1, Bar::Invited },
        { 6, R"({"uid":5})", 0, Bar::Keep },
        { 6, R"({"uid":5})", 7, Bar::Keep },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " viewer " + std::to_string(c.viewer) + " state " + std::to_string(c.state));
        EXPECT_EQ(AskQuestionDetailVC::barFor(c.viewer, Fnd::Json::parse(c.question), c.state), c.bar);
    }
}

// The tip's paragraphs: the reward sentence blue, the note grey but for "*" and "[我的问答]";
// the card is as tall as its paragraphs + 70 and centred.
TEST_F(QuestionTablesTest, TipPopUpRangesAndCard)
{
    auto tip = AskQuestionTipView::make({ 0, 0, width(), UI::Screen::main().height() });
    std::vector<std::shared_ptr<UI::Label>> paragraphs;
    // Picks the labels with no line limit, which are the paragraphs, and skips the card's other
    // views. They are collected in subview order, so the indexes below rely on the order in which
    // the card adds them.
    for (const auto& view : tip->card->subviews())
        if (auto label = std::dynamic_pointer_cast<UI::Label>(view); label && label->numberOfLines() == 0)
            paragraphs.push_back(label);
    // An ASSERT, because the code below indexes three entries and must not run with fewer.
    ASSERT_EQ(paragraphs.size(), 3u);
    const Gfx::Color blue = Gfx::Color::rgb(0x288DFF);
    const Gfx::Color grey = Gfx::Color::rgb(0x9B9B9B);
    const auto& second = *paragraphs[1]->attributedText();
    // The sentence is 15 units long from 23, so its last unit is 37; the checks below test both
    // ends and the unit just before.
    EXPECT_EQ(Fnd::Text16::substring(second.string(), 23, 15), "受邀回答单日最高奖100积分！");
    EXPECT_NE(colourAt(second, 22), blue);
    EXPECT_EQ(colourAt(second, 23), blue);
    EXPECT_EQ(colourAt(second, 37), blue);
    const auto& third = *paragraphs[2]->attributedText();
    // "*" is unit 0 and "[我的问答]" takes the six units 8 to 13, so grey covers 1 to 7 and starts
    // again at 14.
    EXPECT_NE(colourAt(third, 0), grey);
    EXPECT_EQ(colourAt(third, 1), grey);
    EXPECT_EQ(colourAt(third, 7), grey);
    EXPECT_NE(colourAt(third, 8), grey);
    EXPECT_NE(colourAt(third, 13), grey);
    EXPECT_EQ(colourAt(third, 14), grey);
    EXPECT_EQ(colourAt(third, 18), grey);
    const auto& first = *paragraphs[0]->attributedText();
    for (std::size_t i = 0; i < Fnd::Text16::length(first.string()); ++i)
        EXPECT_TRUE(colourAt(first, i) != blue && colourAt(first, i) != grey) << i;
    const double last = paragraphs[2]->frame().maxY();
    // The 15 is a gap below the last paragraph, counted before the 70 is added.
    EXPECT_NEAR(tip->card->frame().height(), last + 15 + 70, 1e-9);
    // Centred means equal space above and below, so twice the top plus the height equals the
    // screen height.
    EXPECT_NEAR(tip->card->frame().minY() * 2 + tip->card->frame().height(), UI::Screen::main().height(), 1e-9);
}

// The question text is cut at 100 units, before a surrogate pair rather than inside it.
TEST_F(QuestionTablesTest, CutKeepsSurrogatePairsWhole)
{
    const std::string ninetyNine(99, 'a');
    // The emoji takes two units, 100 and 101, so a cut at 100 would split it; it is dropped whole
    // and 99 units remain.
    EXPECT_EQ(WriteQuestionVC::cutText(ninetyNine + "\U0001F600", 100), ninetyNine);
    // Here the pair ends exactly on the limit, 98 + 2 = 100, so it stays and only the "b" goes.
    EXPECT_EQ(WriteQuestionVC::cutText(std::string(98, 'a') + "\U0001F600b", 100), std::string(98, 'a') + "\U0001F600");
    EXPECT_EQ(WriteQuestionVC::cutText(std::string(101, 'a'), 100), std::string(100, 'a'));
    EXPECT_EQ(WriteQuestionVC::cutText("短", 100), "短");
}

}
