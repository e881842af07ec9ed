/*
 * Feeds hand-made game entries to the collection row, the image row and the welfare tile and reads
 * back their labels, colours, frames and pictures. No page is shown: the cells are made directly,
 * and the fixture supplies the client environment and the sandbox. Several tests pass many entries
 * through one cell, as a table reusing it would, so the order of the cases matters and leftovers
 * of an earlier entry would show. Screen size and theme icon are set before the rows that depend
 * on them are made.
 */
#include "channels/ImageGameCell.h"
#include "channels/InsideGameCollectCell.h"
#include "channels/ZKWelfareCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tests/channels/ChannelPagesFixture.h"

namespace ChannelPagesTests {

using Fnd::Json;

class CollectionCells : public ChannelPagesFixture {
protected:
    // Builds the model from a dictionary, so a field left out of the list is truly absent from the
    // entry rather than empty.
    static std::shared_ptr<GameModel> entry(Json::ObjectType fields) { return GameModel::modelWithDict(Json(std::move(fields))); }
    // Collects the visible chips in tag order, 1 to 3, which is also their order from left to
    // right. A hidden or absent label is skipped, so the result's size is the number of chips a
    // user sees.
    static std::vector<std::shared_ptr<UI::Label>> chips(InsideGameCollectCell& cell)
    {
        std::vector<std::shared_ptr<UI::Label>> shown;
        for (int tag = 1; tag <= 3; ++tag) {
            auto label = std::dynamic_pointer_cast<UI::Label>(cell.contentView()->viewWithTag(tag));
            if (label && !label->isHidden())
                shown.push_back(label);
        }
        return shown;
    }
};

TEST_F(CollectionCells, TheCollectionRowSplitsItsLabelsIntoAtMostThreeChips)
{
    struct Case {
        const char* name;
        Json labels;
        std::vector<std::string> chips;
    };
    // One cell takes all cases in this order. "one name" after "five names" must hide two chips
    // left over, and "two again after none" must bring hidden chips back. An empty part still
    // counts as a chip, so "福利," gives two.
    const Case cases[] = {
        { "two names", Json("福利,满V"), { "福利", "满V" } },
        { "five names show three", Json("a,b,c,d,e"), { "a", "b", "c" } },
        { "one name", Json("新游"), { "新游" } },
        { "three names fill every slot", Json("福利,满V,首充"), { "福利", "满V", "首充" } },
        { "four names show three", Json("福利,满V,首充,返利"), { "福利", "满V", "首充" } },
        { "a trailing comma: an empty last chip", Json("福利,"), { "福利", "" } },
        { "an empty text: one empty chip", Json(""), { "" } },
        { "missing: none", Json::missing(), {} },
        { "two again after none", Json("a,b"), { "a", "b" } },
    };
    auto cell = InsideGameCollectCell::initWithReuseIdentifier("gameCell2");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Json::ObjectType fields { { "title", Json("三国合集") }, { "description", Json("好玩的三国") } };
        // A missing value means that the key is not set at all, which gives no chips, whereas an
        // empty text gives one empty chip.
        if (!test.labels.isMissing())
            fields["labels"] = test.labels;
        cell->setGameModel(entry(fields));
        auto shown = chips(*cell);
        std::vector<std::string> texts;
        for (auto& chip : shown)
            texts.push_back(chip->text().utf8());
        EXPECT_EQ(texts, test.chips);
        // The first chip starts at 100 and each next one 5 after the end of the one before: a
        // first chip 30 wide would end at 130 and put the second at 135.
        double x = 100;
        for (auto& chip : shown) {
            EXPECT_DOUBLE_EQ(chip->frame().x(), x);
            EXPECT_DOUBLE_EQ(chip->frame().y(), cell->nameLab->frame().maxY() + 10);
            EXPECT_EQ(chip->font().size, 10);
            EXPECT_EQ(chip->textColor(), Gfx::Color::rgb(0x288DFF));
            EXPECT_EQ(chip->backgroundColor(), Gfx::Color::rgb(0xFFF4E9));
            x = chip->frame().maxX() + 5;
        }
        // An empty chip is visible but has no width, so it adds no coloured box to the row.
        if (test.chips.size() == 1 && test.chips[0].empty()) {
            EXPECT_DOUBLE_EQ(shown[0]->frame().width(), 0);
        }
        EXPECT_EQ(cell->nameLab->text().utf8(), "三国合集");
        EXPECT_EQ(cell->desLab->text().utf8(), "好玩的三国");
    }
    EXPECT_EQ(cell->checkLab->text().utf8(), "查看");
}

TEST_F(CollectionCells, AThemeIconCoversTheCollectionRowsPillAndSmallScreensUseTheSmallChipFont)
{
    // The small chip font on screens exactly 480 or 568 high only.
    const std::pair<double, double> fonts[] = { { 480, 8 }, { 567, 10 }, { 569, 10 }, { 812, 10 }, { 568, 8 } };
    // Heights 567 and 569 show that the match is exact, not a range. 568 stands last on purpose:
    // the screen keeps that height after the loop, and the plain row below relies on it for its
    // font size of 8.
    for (const auto& [height, size] : fonts) {
        // The screen is set before the row is made, and each height gets a new row, so no row
        // carries over a font from another screen.
        Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(320, height, 2);
        auto row = InsideGameCollectCell::initWithReuseIdentifier("gameCell2");
        row->setGameModel(entry({ { "labels", Json("a") } }));
        EXPECT_EQ(chips(*row).at(0)->font().size, size) << height;
    }
    auto plain = InsideGameCollectCell::initWithReuseIdentifier("gameCell2");
    plain->setGameModel(entry({ { "labels", Json("a") } }));
    EXPECT_TRUE(plain->checkImg->imageURL().empty()) << "without a theme the pill shows its text";
    EXPECT_EQ(chips(*plain).at(0)->font().size, 8);

    std::string icon = peer.tlsRoot("web.sandbox.test") + "/img/theme/center.png";
    // The icon is set after the plain row was checked and before the themed one is made, so the
    // two rows differ only in the theme.
    TempData::sharedview().setContainer_icon(Fnd::Str(icon));
    auto themed = InsideGameCollectCell::initWithReuseIdentifier("gameCell2");
    themed->setGameModel(entry({ { "labels", Json("a") } }));
    EXPECT_EQ(themed->checkImg->imageURL(), icon);
}

TEST_F(CollectionCells, TheImageRowTintsItsTagWithOrWithoutAHash)
{
    auto cell = ImageGameCell::initWithReuseIdentifier("gameCell1");
    for (const char* color : { "#288DFF", "288DFF" }) {
        SCOPED_TRACE(color);
        // "title2" fills the small tag and "title" the description. The tag's colour goes to both
        // its text and its border, and both spellings must give 0x288DFF.
        cell->setGameModel(entry({ { "title2", Json("活动") }, { "title2_color", Json(color) }, { "title", Json("开服狂欢") } }));
        EXPECT_EQ(cell->tipLab->text().utf8(), "活动");
        EXPECT_EQ(cell->desLab->text().utf8(), "开服狂欢");
        EXPECT_EQ(cell->tipLab->textColor(), Gfx::Color::rgb(0x288DFF));
        EXPECT_EQ(cell->tipLab->layer().borderColor(), Gfx::Color::rgb(0x288DFF));
    }
}

TEST_F(CollectionCells, TheWelfareTileShowsTheMoreTileOrTheGamesBadge)
{
    auto tile = ZKWelfareCell::make(Gfx::Rect { 0, 0, 90, 150 });
    // The game name "more" alone selects the more tile. Its fixed texts win over the entry, so
    // "领取" is not shown, and the badge stays hidden although hide_discount_label is 0.
    tile->setGameModel(entry({ { "gamename", Json("more") }, { "hide_discount_label", Json(0) }, { "label_name", Json("领取") } }));
    EXPECT_EQ(tile->nameLab->text().utf8(), "玩家福利");
    EXPECT_EQ(tile->getBtn->text().utf8(), "更多");
    EXPECT_EQ(tile->genreLab->text().utf8(), "兑好礼");
    EXPECT_TRUE(tile->bgImg->isHidden());
    EXPECT_EQ(tile->headImg->image(), UI::Image::named("bt_mob_sc"));

    // The same tile must now undo the more look: the entry's own name and button text return and
    // the badge reappears. With is_flash 1 the badge takes flash_discount, 0.1, rather than
    // discount, 3.
    tile->setGameModel(entry({ { "gamename", Json("仙侠") }, { "label_name", Json("领取") }, { "is_flash", Json(1) }, { "flash_discount", Json("0.1") },
        { "discount", Json("3") } }));
    EXPECT_EQ(tile->nameLab->text().utf8(), "仙侠");
    EXPECT_EQ(tile->getBtn->text().utf8(), "领取");
    EXPECT_FALSE(tile->bgImg->isHidden());
    EXPECT_EQ(tile->bgImg->image(), UI::Image::named("qoa_mob_bg1"));
    ASSERT_TRUE(tile->discountLab->attributedText());
    EXPECT_EQ(tile->discountLab->attributedText()->string(), "0.1折");

    tile->setGameModel(entry({ { "gamename", Json("仙侠") }, { "hide_discount_label", Json(1) } }));
    EXPECT_TRUE(tile->bgImg->isHidden());
    EXPECT_TRUE(tile->discountLab->isHidden());

    // The flash look at is_flash 1 only; hidden at hide_discount_label 1 only, and on the more tile.
    struct Case {
        Json::ObjectType fields;
        const char* badge;
        const char* picture;
    };
    // A null badge stands for a hidden one. The value 2 counts neither as flash nor as hidden, so
    // the second case shows the ordinary "3折", while in the third case hiding wins over the flash
    // look.
    const Case cases[] = {
        { { { "gamename", Json("仙侠") }, { "is_flash", Json(0) } }, "3折", "qoa_mob_bg" },
        { { { "gamename", Json("仙侠") }, { "is_flash", Json(2) }, { "hide_discount_label", Json(2) } }, "3折", "qoa_mob_bg" },
        { { { "gamename", Json("仙侠") }, { "is_flash", Json(1) }, { "hide_discount_label", Json(1) } }, nullptr, nullptr },
        { { { "gamename", Json("仙侠") }, { "hide_discount_label", Json(0) } }, "3折", "qoa_mob_bg" },
        { { { "gamename", Json("more") }, { "is_flash", Json(1) } }, nullptr, nullptr },
    };
    // The tile is reused across the cases, so the fourth must show again the badge that the third
    // hid.
    for (const auto& test : cases) {
        Json::ObjectType fields = test.fields;
        // Both discounts are set in every case, so the badge's text tells which one the tile
        // chose: "3折" is the ordinary one and "0.1折" would be the flash one.
        fields["discount"] = Json("3");
        fields["flash_discount"] = Json("0.1");
        tile->setGameModel(entry(fields));
        SCOPED_TRACE(tile->nameLab->text().utf8() + (test.badge ? test.badge : " hidden"));
        EXPECT_EQ(tile->bgImg->isHidden(), test.badge == nullptr);
        EXPECT_EQ(tile->discountLab->isHidden(), test.badge == nullptr);
        // Hidden cases carry no picture name or text, so there is nothing to compare, and a null
        // must not be passed on as a name.
        if (test.badge) {
            EXPECT_EQ(tile->bgImg->image(), UI::Image::named(test.picture));
            EXPECT_EQ(tile->discountLab->attributedText()->string(), test.badge);
        }
    }
}

}
