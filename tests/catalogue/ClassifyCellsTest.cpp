/*
 * Feeds catalogue row cells a game or genre built in the test and checks the texts, badges, chips
 * and positions they show. Each game starts as one discount record, and a case's JSON fields
 * replace or extend that record. The helpers find chips through the numeric tags of the card's
 * subviews and skip hidden ones, so a chip list holds what a user would see, in slot order. Each
 * test sets one cell several times, as a scrolling table would, so state left by an earlier game
 * or selection shows up as a failure.
 */
#include "catalogue/GameClassifyBTCell.h"
#include "catalogue/GameClassifyH5Cell.h"
#include "catalogue/GameClassifyTypeCell.h"
#include "catalogue/GameClassifyZKCell.h"
#include "kernel/models/GenreModel.h"
#include "kernel/models/GameModel.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/catalogue/CatalogueGames.h"
#include "tests/channels/ChannelPagesFixture.h"

#include <string>
#include <vector>

namespace {

using CatalogueTests::labelsJson;
using CatalogueTests::rowGame;

// A bare key and value without braces: the cases splice it after game_labels and close the object
// themselves.
const std::string leading = R"("first_label":{"label_name":"首发","bgcolor":"#3478F6"})";

// Collects the visible labels tagged 1 to slots. Tag order gives the chip order. A tag with no
// view, or with a view that isn't a label, is passed over like a hidden chip, so the list can be
// shorter than slots.
std::vector<std::shared_ptr<UI::Label>> shownChips(UI::View& card, int slots)
{
    std::vector<std::shared_ptr<UI::Label>> chips;
    for (int tag = 1; tag <= slots; ++tag) {
        auto label = std::dynamic_pointer_cast<UI::Label>(card.viewWithTag(tag));
        if (label && !label->isHidden())
            chips.push_back(label);
    }
    return chips;
}

std::vector<std::string> chipTexts(UI::View& card, int slots)
{
    std::vector<std::string> texts;
    for (const auto& chip : shownChips(card, slots))
        texts.push_back(chip->text().utf8());
    return texts;
}

// The attributed text wins when one is set, because a badge may style parts of its string;
// otherwise the plain text counts.
std::string badgeText(const UI::Label& label)
{
    return label.attributedText() ? label.attributedText()->string() : label.text().utf8();
}

class ClassifyCells : public ChannelPagesTests::ChannelPagesFixture { };

// With fewer than two game labels the second line shows the genre; from two on it shows the size,
// 1210.8 becoming 1210.8M. The leading label comes after the game labels and takes a slot only if
// one of the three is left, so two labels plus it fill the row and three push it out.
TEST_F(ClassifyCells, TheDiscountRowShowsSizeOrGenreByItsLabelCountAndAtMostThreeChips)
{
    // badgeText is compared only when badge is true, so a case with a hidden badge leaves it
    // empty.
    struct Case {
        const char* name;
        std::string fields;
        std::string second;
        std::vector<std::string> chips;
        bool badge;
        std::string badgeText;
    };
    // The order matters for reuse: the case without labels follows one with three chips, so it
    // also proves that old chips are hidden. The last case shows that an empty discount still gets
    // a badge, holding only the suffix.
    const Case cases[] = {
        { "one label and the leading one", R"({"game_labels":)" + labelsJson(1) + "," + leading + "}", "策略", { "标签0", "首发" }, true,
            "3折" },
        { "two labels and the leading one", R"({"game_labels":)" + labelsJson(2) + "," + leading + "}", "1210.8M",
            { "标签0", "标签1", "首发" }, true, "3折" },
        { "three labels: the leading one is dropped", R"({"game_labels":)" + labelsJson(3) + "," + leading + "}", "1210.8M",
            { "标签0", "标签1", "标签2" }, true, "3折" },
        { "three labels, no leading one", R"({"game_labels":)" + labelsJson(3) + "}", "1210.8M", { "标签0", "标签1", "标签2" }, true,
            "3折" },
        { "no labels, hidden discount", R"({"hide_discount_label":1})", "策略", {}, false, "" },
        { "flash discount", R"({"is_flash":1})", "策略", {}, true, "0.5折" },
        { "empty discount", R"({"discount":""})", "策略", {}, true, "折" },
    };
    auto cell = GameClassifyZKCell::initWithReuseIdentifier("GameClassifyZKCell");
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        cell->setGameModel(rowGame(testCase.fields));
        EXPECT_EQ(cell->typeLab->text().utf8(), testCase.second);
        EXPECT_EQ(chipTexts(*cell->bgView, 3), testCase.chips);
        EXPECT_EQ(cell->disImg->isHidden(), !testCase.badge);
        if (testCase.badge) {
            EXPECT_EQ(badgeText(*cell->disLab), testCase.badgeText);
        }
        // The badge follows the name; the chips follow the second line, 7 under the name.
        EXPECT_DOUBLE_EQ(cell->disImg->frame().x(), cell->nameLab->frame().maxX());
        // Fetched again as views, since the text list above has no frames. Cases without chips
        // have no first chip to measure.
        auto chips = shownChips(*cell->bgView, 3);
        if (!chips.empty()) {
            EXPECT_DOUBLE_EQ(chips[0]->frame().x(), cell->typeLab->frame().maxX() + 2);
            EXPECT_DOUBLE_EQ(chips[0]->frame().y(), cell->nameLab->frame().maxY() + 7);
        }
    }
    // Checked once after the loop, as no case overrides the summary: it belongs in commentLab, and
    // desLab stays empty.
    EXPECT_EQ(cell->desLab->text().utf8(), "");
    EXPECT_EQ(cell->commentLab->text().utf8(), "点将出征");
}

TEST_F(ClassifyCells, TheBTRowShowsItsLeadingLabelBadgeAndUpToSixTagsOnTwoLines)
{
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    auto cell = GameClassifyBTCell::initWithReuseIdentifier("GameClassifyBTCell");
    // Eight labels are more than the row can hold, so this tests the cut at six. The leading label
    // has its own view here and uses none of the tag slots.
    cell->setGameModel(rowGame(R"({"game_type":1,"game_labels":)" + labelsJson(8) + "," + leading + "}"));
    EXPECT_FALSE(cell->sfLab->isHidden());
    EXPECT_EQ(cell->sfLab->text().utf8(), "首发");
    EXPECT_DOUBLE_EQ(cell->sfLab->frame().x(), cell->genreLab->frame().maxX());
    EXPECT_DOUBLE_EQ(cell->sfLab->frame().y(), cell->genreLab->frame().y());
    // The name gives up width while the leading label shows; the reuse below expects the full
    // fitted 190 back.
    EXPECT_LT(cell->nameLab->frame().width(), fit(190));
    auto tags = shownChips(*cell->bgView, GameClassifyBTCell::tagSlots);
    // Stops the test here on a wrong count, because the indexes up to 5 below would otherwise run
    // past the end.
    ASSERT_EQ(tags.size(), 6u);
    EXPECT_EQ(tags[5]->text().utf8(), "标签5");
    // Tags 0 and 3 begin the two lines, three tags to a line, so both start 8 to the right of the
    // picture.
    for (std::size_t i : { 0u, 3u }) {
        EXPECT_DOUBLE_EQ(tags[i]->frame().x(), cell->headImg->frame().maxX() + 8);
        EXPECT_DOUBLE_EQ(tags[i]->frame().height(), 15);
    }
    // The lines start 2 and 20 under the genre: a 15 high tag plus a gap of 3 makes the step of
    // 18.
    EXPECT_DOUBLE_EQ(tags[0]->frame().y(), cell->genreLab->frame().maxY() + 2);
    EXPECT_DOUBLE_EQ(tags[3]->frame().y(), cell->genreLab->frame().maxY() + 20);
    EXPECT_DOUBLE_EQ(tags[1]->frame().x(), tags[0]->frame().maxX() + 2);
    EXPECT_DOUBLE_EQ(tags[1]->font().size, 8);

    // The same row reused: no leading label, two tags.
    cell->setGameModel(rowGame(R"({"game_type":1,"game_labels":)" + labelsJson(2) + "}"));
    EXPECT_TRUE(cell->sfLab->isHidden());
    EXPECT_DOUBLE_EQ(cell->nameLab->frame().width(), fit(190));
    EXPECT_EQ(chipTexts(*cell->bgView, GameClassifyBTCell::tagSlots), (std::vector<std::string> { "标签0", "标签1" }));
    cell->setGameModel(rowGame(R"({"game_type":1})"));
    EXPECT_TRUE(shownChips(*cell->bgView, GameClassifyBTCell::tagSlots).empty());
}

// A recyclable game shows the recovery label instead of the discount badge, even when its discount
// is also marked hidden. The three chip slots fill as in the discount row, but the second line
// stays the genre whatever the number of labels.
TEST_F(ClassifyCells, TheH5RowShowsOneBadgeAndThreeOutlinedTagsWithTheLeadingLabelLast)
{
    struct Case {
        const char* name;
        std::string fields;
        bool recycle;
        bool discount;
        std::string badgeText;
        std::vector<std::string> chips;
    };
    const Case cases[] = {
        { "recyclable wins over the hidden discount", R"({"recycle_discount":1,"hide_discount_label":1})", true, false, "", {} },
        { "hidden discount", R"({"hide_discount_label":1})", false, false, "", {} },
        { "flash discount", R"({"is_flash":1})", false, true, "0.5折", {} },
        { "plain discount with one label and the leading one", R"({"game_labels":)" + labelsJson(1) + "," + leading + "}", false, true,
            "3折", { "标签0", "首发" } },
        { "three labels leave no room for the leading one", R"({"game_labels":)" + labelsJson(3) + "," + leading + "}", false, true,
            "3折", { "标签0", "标签1", "标签2" } },
    };
    auto cell = GameClassifyH5Cell::initWithReuseIdentifier("GameClassifyH5Cell");
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Dropping the opening brace joins the case's fields to the game type: {"is_flash":1}
        // becomes {"game_type":3,"is_flash":1}. The fields must not be an empty object, or a
        // trailing comma would remain.
        cell->setGameModel(rowGame(R"({"game_type":3,)" + testCase.fields.substr(1)));
        EXPECT_EQ(cell->recoveryLab->isHidden(), !testCase.recycle);
        EXPECT_EQ(cell->disImg->isHidden(), !testCase.discount);
        if (testCase.discount) {
            EXPECT_EQ(badgeText(*cell->disLab), testCase.badgeText);
        }
        if (testCase.recycle) {
            EXPECT_EQ(cell->recoveryLab->text().utf8(), "可回收");
        }
        EXPECT_EQ(chipTexts(*cell->bgView, 3), testCase.chips);
        auto chips = shownChips(*cell->bgView, 3);
        if (!chips.empty()) {
            EXPECT_DOUBLE_EQ(chips[0]->frame().x(), cell->typeLab->frame().maxX() + 8);
            EXPECT_DOUBLE_EQ(chips[0]->frame().height(), 16);
            EXPECT_DOUBLE_EQ(chips[0]->font().size, 10);
        }
        EXPECT_EQ(cell->typeLab->text().utf8(), "策略");
        EXPECT_EQ(cell->commentLab->text().utf8(), "点将出征");
    }
}

TEST_F(ClassifyCells, TheSelectedGenreRowIsBoldBlueOnGreyWithItsMarker)
{
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    auto cell = GameClassifyTypeCell::initWithReuseIdentifier("GameClassifyTypeCell");
    auto genre = GenreModel::make(Fnd::Str("11"), Fnd::Str("角色扮演"), 1);
    cell->setData(genre, true);
    EXPECT_EQ(cell->m_typeNameLab->text().utf8(), "角色扮演");
    EXPECT_FALSE(cell->m_redView->isHidden());
    EXPECT_EQ(cell->m_bgView->backgroundColor(), Gfx::Color::rgb(0xF3F3F3));
    EXPECT_EQ(cell->m_typeNameLab->textColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(cell->m_typeNameLab->font(), Gfx::Font::boldSystem(fit(17)));
    // The same cell is deselected, so setData has to restore the marker, background, colour and
    // font, not just apply the selected look.
    cell->setData(genre, false);
    EXPECT_TRUE(cell->m_redView->isHidden());
    EXPECT_EQ(cell->m_bgView->backgroundColor(), Gfx::Color::whiteColor());
    EXPECT_EQ(cell->m_typeNameLab->textColor(), Gfx::Color::rgb(0x222222));
    EXPECT_EQ(cell->m_typeNameLab->font(), Gfx::Font::system(fit(15)));
    // Compares pointers: the cell keeps the very genre object it was given.
    EXPECT_EQ(cell->typeModel, genre);
}

}
