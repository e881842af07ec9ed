/*
 * Gives games built from JSON fields to the ranking row cells and checks the texts, badge, medal
 * and tags that come out. A test makes a cell directly, without a page or table, calls
 * setGameModel with a game and a position counted from zero, and reads the cell's views. Tables of
 * cases pair the fields with the expected look. Cells are also filled more than once, because a
 * recycled row must show nothing of its former game.
 */
#include "catalogue/RankBTGameCell.h"
#include "catalogue/RankH5GameCell.h"
#include "catalogue/RankZKGameCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/catalogue/CatalogueGames.h"
#include "tests/channels/ChannelPagesFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using CatalogueTests::labelsJson;
using CatalogueTests::rowGame;

// Looks up view tags 1 to slots in that order, so the result is in slot order. Hidden labels are
// left out, and so is a view under one of these tags that is not a label.
std::vector<std::shared_ptr<UI::Label>> shownTags(UI::View& content, int slots)
{
    std::vector<std::shared_ptr<UI::Label>> tags;
    for (int tag = 1; tag <= slots; ++tag) {
        auto label = std::dynamic_pointer_cast<UI::Label>(content.viewWithTag(tag));
        if (label && !label->isHidden())
            tags.push_back(label);
    }
    return tags;
}

class RankCells : public ChannelPagesTests::ChannelPagesFixture { };

TEST_F(RankCells, BTAndH5RowsShowTheirBadgeTagsAndActionByTheGame)
{
    struct Case {
        const char* name;
        // Picks the cell class: true for RankBTGameCell, false for RankH5GameCell, which here also
        // draws types 2 and 4 and a game without a type.
        bool bt;
        std::string fields;
        std::string action;
        // Counts labels on show, not labels sent: five sent in the first case give four.
        std::size_t tags;
        bool badge;
        // Empty skips the check. It has to stay empty for the BT cases, where the gradient pointer
        // is never set and would be null.
        std::optional<bool> gradient;
        // Empty skips the check, which the BT cases need too, as they set no badgeLabel.
        std::string badgeText;
    };
    // For type 1 the badge follows is_flash. In the other rows it shows unless hide_discount_label
    // or recycle_discount is set, and either one is enough to hide it. Only type 2 reads 下载; types
    // 3, 4 and none read 开始.
    const Case cases[] = {
        { "BT, five labels, no flash", true, R"({"game_type":1,"game_labels":)" + labelsJson(5) + "}", "福利\n详情", 4, false, {}, "" },
        { "BT, no labels, flash", true, R"({"game_type":1,"is_flash":1})", "福利\n详情", 0, true, {}, "" },
        { "discount, plain", false, R"({"game_type":2})", "下载", 0, true, false, "3折" },
        { "H5, flash", false, R"({"game_type":3,"is_flash":1})", "开始", 0, true, true, "0.5折" },
        { "discount, hidden label", false, R"({"game_type":2,"hide_discount_label":1})", "下载", 0, false, {}, "" },
        { "discount, recyclable", false, R"({"game_type":2,"recycle_discount":1})", "下载", 0, false, {}, "" },
        { "recyclable with a hidden label", false, R"({"game_type":2,"recycle_discount":1,"hide_discount_label":1})", "下载", 0, false, {}, "" },
        { "another type", false, R"({"game_type":4})", "开始", 0, true, false, "3折" },
        { "no type", false, R"({})", "开始", 0, true, false, "3折" },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto game = rowGame(testCase.fields);
        // Points into the cell without owning it. The shared pointer in cell keeps that object
        // alive once bt or h5 has gone out of scope.
        const RankRowParts::Parts* parts = nullptr;
        std::shared_ptr<UI::TableViewCell> cell;
        std::shared_ptr<UI::View> badge;
        std::shared_ptr<UI::GradientLayer> gradient;
        std::shared_ptr<UI::Label> badgeLabel;
        if (testCase.bt) {
            auto bt = RankBTGameCell::initWithReuseIdentifier("RankBTGameCell");
            bt->setGameModel(game, 5);
            parts = &bt->parts;
            badge = bt->m_disView;
            cell = bt;
        } else {
            auto h5 = RankH5GameCell::initWithReuseIdentifier("RankH5GameCell");
            h5->setGameModel(game, 5);
            parts = &h5->parts;
            badge = h5->m_disView;
            gradient = h5->m_disLayer;
            badgeLabel = h5->m_disLab;
            cell = h5;
            // Searches the JSON text, so both recyclable cases check the narrower name, with or
            // without the hide flag.
            if (testCase.fields.find("recycle") != std::string::npos) {
                EXPECT_DOUBLE_EQ(parts->nameLab->frame().width(), UI::Screen::fitted(120));
            }
        }
        EXPECT_EQ(parts->downLab->text().utf8(), testCase.action);
        // The position passed is 5 and counts from zero, so the row reads 5 + 1 = 6. That is past
        // the third place, hence no medal.
        EXPECT_EQ(parts->numberLab->text().utf8(), "6");
        EXPECT_TRUE(parts->numberImg->isHidden());
        EXPECT_EQ(badge->isHidden(), !testCase.badge);
        if (testCase.gradient) {
            EXPECT_EQ(gradient->isHidden(), !*testCase.gradient);
        }
        if (!testCase.badgeText.empty()) {
            ASSERT_TRUE(badgeLabel->attributedText());
            EXPECT_EQ(badgeLabel->attributedText()->string(), testCase.badgeText);
        }
        auto tags = shownTags(*cell->contentView(), RankBTGameCell::tagSlots);
        // Has to be an ASSERT: a wrong count ends the test before the block below reads up to
        // tags[3].
        ASSERT_EQ(tags.size(), testCase.tags);
        if (tags.size() == 4) {
            // Two on each row, the second row 20 lower, each row from the icon's edge.
            EXPECT_EQ(tags[0]->frame().y(), tags[1]->frame().y());
            EXPECT_EQ(tags[2]->frame().y(), tags[3]->frame().y());
            EXPECT_DOUBLE_EQ(tags[2]->frame().y() - tags[0]->frame().y(), 20);
            EXPECT_DOUBLE_EQ(tags[0]->frame().x(), tags[2]->frame().x());
            EXPECT_GT(tags[1]->frame().x(), tags[0]->frame().maxX());
            // The fourth label is called 标签3, so the names count from 0 and the fifth label is the
            // one left out.
            EXPECT_EQ(tags[3]->text().utf8(), "标签3");
        }
    }
}

TEST_F(RankCells, AReusedRowShowsEveryPartOfItsNewGame)
{
    auto cell = RankH5GameCell::initWithReuseIdentifier("RankH5GameCell");
    cell->setGameModel(rowGame(R"({"game_type":2,"hide_discount_label":1})"), 0);
    EXPECT_TRUE(cell->m_disView->isHidden());
    EXPECT_FALSE(cell->parts.numberImg->isHidden());
    // Reverses what the first game set: a hidden badge becomes visible, and the medal of position
    // 0 gives way to the number 3 + 1 = 4.
    cell->setGameModel(rowGame(R"({"game_type":2})"), 3);
    EXPECT_FALSE(cell->m_disView->isHidden());
    // The label is checked apart from the badge around it, since it could stay hidden inside a
    // visible badge.
    EXPECT_FALSE(cell->m_disLab->isHidden());
    ASSERT_TRUE(cell->m_disLab->attributedText());
    EXPECT_EQ(cell->m_disLab->attributedText()->string(), "3折");
    EXPECT_TRUE(cell->parts.numberImg->isHidden());
    EXPECT_EQ(cell->parts.numberLab->text().utf8(), "4");

    auto bt = RankBTGameCell::initWithReuseIdentifier("RankBTGameCell");
    bt->setGameModel(rowGame(R"({"game_type":1,"is_flash":1,"game_labels":)" + labelsJson(3) + "}"), 1);
    // The first game brought a flash badge and three tags and this one has neither, so both must
    // be cleared, not just left unset.
    bt->setGameModel(rowGame(R"({"game_type":1})"), 2);
    EXPECT_TRUE(bt->m_disView->isHidden());
    EXPECT_TRUE(shownTags(*bt->contentView(), RankBTGameCell::tagSlots).empty());
}

TEST_F(RankCells, TheLowerRowCountsFromFourAndShortensItsTypeLineWithManyTags)
{
    struct Case {
        std::string fields;
        std::string typeLine;
        std::size_t tags;
    };
    // first_label adds a tag of its own: 2 + 1 = 3. At three tags the type line drops "| 策略", at
    // two it keeps it. Four labels also give 3, the most this row shows.
    const Case cases[] = {
        { R"({"game_labels":)" + labelsJson(2) + R"(,"first_label":{"label_name":"首发","bgcolor":"#288DFF"}})", "1210.8M", 3 },
        { R"({"game_labels":)" + labelsJson(2) + "}", "1210.8M | 策略", 2 },
        { R"({"game_labels":)" + labelsJson(4) + "}", "1210.8M", 3 },
        { R"({"hide_discount_label":1})", "1210.8M | 策略", 0 },
    };
    // One cell serves all the cases, so each also checks that the last one's tags are gone: the
    // final case expects 0 right after 3.
    auto cell = RankZKGameCell::initWithReuseIdentifier("RankZKGameCell");
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.fields);
        cell->setGameModel(rowGame(testCase.fields), 0);
        // Position 0 reads 4 here, while the other two cells show position 0 as first place.
        EXPECT_EQ(cell->m_numberLab->text().utf8(), "4");
        EXPECT_EQ(cell->typeLab->text().utf8(), testCase.typeLine);
        auto tags = shownTags(*cell->contentView(), RankZKGameCell::tagSlots);
        ASSERT_EQ(tags.size(), testCase.tags);
        if (!tags.empty()) {
            // The tags start 2 after the end of the type line, so their place depends on the width
            // of its text.
            EXPECT_DOUBLE_EQ(tags[0]->frame().x(), cell->typeLab->frame().maxX() + 2);
        }
        EXPECT_EQ(cell->disImg->isHidden(), testCase.fields.find("hide_discount") != std::string::npos);
    }
}

}
