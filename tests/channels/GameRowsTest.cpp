/*
 * Checks the three list rows that draw a game: the BT row, the discount row and the H5 row. A test
 * lays its own fields over a small base game, binds the record with setGameModel and reads texts,
 * frames and colours straight from the row's views. The same rows are bound again and again within
 * a test, so a case also shows whether something of the case before it stayed behind. The choice
 * between download and detail page is first tested as a plain function and then by pressing each
 * row's button.
 */
#include "screenparts/lists/BTGameCell.h"
#include "screenparts/lists/H5GameCell.h"
#include "screenparts/lists/ZKGameCell.h"
#include "kernel/models/GameModel.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"

namespace ChannelPagesTests {

using Fnd::Json;

namespace {

// Builds a game from a base record with the given fields laid over it; a field with a key of the
// base replaces the base value. Expected texts rest on the base: size 1210.8 and its genre give
// "1210.8M | 策略", and discount 3 gives "3折".
std::shared_ptr<GameModel> rowGame(Json::ObjectType fields)
{
    Json::ObjectType base { { "gameid", Json("208") }, { "gamename", Json("赤壁烽火") }, { "genre_str", Json("策略") },
        { "client_size", Json("1210.8") }, { "discount", Json("3") } };
    for (auto& [key, value] : fields)
        base[key] = value;
    return GameModel::modelWithDict(Json(std::move(base)));
}

// Gives all labels one colour, FF5543, which the colour checks on the chips expect back as fill,
// tint or text.
Json labels(std::initializer_list<const char*> names)
{
    Json list = Json::array();
    for (const char* name : names)
        list.push_back(Json::object({ { "label_name", Json(name) }, { "bgcolor", Json("#FF5543") } }));
    return list;
}

// A first_label counts only when it holds something; the tests pass an empty object for the
// opposite case.
Json firstLabel() { return Json::object({ { "label_name", Json("首发") } }); }

// The chip labels shown, by tag order.
std::vector<std::shared_ptr<UI::Label>> shownChips(UI::View& content, int slots)
{
    // Chips carry the tags 1 to slots. A tag without a label casts to null and is skipped, and so
    // is a hidden chip, because a rebound row may keep its chip views and merely hide them.
    std::vector<std::shared_ptr<UI::Label>> chips;
    for (int tag = 1; tag <= slots; ++tag) {
        auto label = std::dynamic_pointer_cast<UI::Label>(content.viewWithTag(tag));
        if (label && !label->isHidden())
            chips.push_back(label);
    }
    return chips;
}

std::vector<std::string> chipTexts(UI::View& content, int slots)
{
    std::vector<std::string> texts;
    for (auto& chip : shownChips(content, slots))
        texts.push_back(chip->text().utf8());
    return texts;
}

}

TEST(GameRowDownload, TheButtonChoosesBetweenTheDownloadAndTheDetailPage)
{
    TestSupport::TestEnvironment environment;
    // The flag and the app type are handed in as arguments, so one run covers several editions. A
    // true detail means that the button opens the detail page, a false one that it downloads.
    struct Case {
        const char* name;
        bool vip;
        const char* appType;
        Json::ObjectType fields;
        bool detail;
    };
    const Json url("https://web.sandbox.test/dl/208.ipa");
    // Several cases set two fields against each other to pin which one wins. The VIP edition
    // downloads although the package is lost. Type 202 looks at the personal link alone, so an
    // ordinary link does not help it. In type 200 a lost package or a non-empty error beats the
    // link, and the text "(null)" counts as no link.
    const Case cases[] = {
        { "VIP edition downloads even a lost game", true, "200", { { "is_ios_lost", Json(1) } }, false },
        { "202 with a personal link downloads", false, "202", { { "game_download_presonal_url", url } }, false },
        { "202 without a personal link opens the detail", false, "202", { { "game_download_url", url } }, true },
        { "no iOS package beats the link", false, "200", { { "is_ios_lost", Json(1) }, { "game_download_url", url } }, true },
        { "a download error beats the link", false, "200", { { "game_download_error", Json("暂不支持") }, { "game_download_url", url } }, true },
        { "a link downloads", false, "200", { { "game_download_url", url } }, false },
        { "\"(null)\" is no link", false, "200", { { "game_download_url", Json("(null)") } }, true },
        { "an empty error does not count", false, "200", { { "game_download_error", Json("") }, { "game_download_url", url } }, false },
        { "no link at all", false, "200", {}, true },
        { "the personal link plays no part in the standard build", false, "200", { { "game_download_presonal_url", url } }, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(HomeCardParts::opensDetail(*rowGame(test.fields), test.vip, test.appType), test.detail);
    }
}

class GameRows : public ChannelPagesFixture {
protected:
    // The rows are made while the fixture is constructed, before a test body runs. A test that
    // changes the screen first has to make rows of its own, as the small screen test does.
    std::shared_ptr<BTGameCell> bt { BTGameCell::initWithReuseIdentifier("BTGameCell") };
    std::shared_ptr<ZKGameCell> zk { ZKGameCell::initWithReuseIdentifier("MobGameCell") };
    std::shared_ptr<H5GameCell> h5 { H5GameCell::initWithReuseIdentifier("H5GameCell") };
};

TEST_F(GameRows, EachRowsButtonOpensTheDetailPageOrAsksForTheLoginOfTheDownload)
{
    // A bare page at the bottom of the navigation stack gives the buttons something to push onto
    // and the test a known page to come back to.
    show(BaseVC::make());
    const Json url("https://web.sandbox.test/dl/208.ipa");
    // Each entry binds the game and then presses the button in one step, since the button acts on
    // the game its row holds at that moment.
    std::vector<std::pair<const char*, std::function<void(std::shared_ptr<GameModel>)>>> rows {
        { "BT", [&](auto game) { bt->setGameModel(game); bt->m_downBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside); } },
        { "discount", [&](auto game) { zk->setGameModel(game); zk->m_downBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside); } },
        { "H5", [&](auto game) { h5->setGameModel(game); h5->m_downBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside); } },
    };
    for (auto& [name, press] : rows) {
        SCOPED_TRACE(name);
        // The record has a link as well, so opening the detail page shows that the button follows
        // the same order as the function above: a lost package comes first.
        press(rowGame({ { "is_ios_lost", Json(1) }, { "game_download_url", url } }));
        settle();
        auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->gameid.utf8(), "208");
        // Back to the bare page without animation, so the next press does not start from a detail
        // page.
        navigation->popViewController(false);
        settle();

        // Nobody is logged in: the download asks for a login first.
        press(rowGame({ { "game_download_url", url } }));
        settle();
        // The login is presented over the tabs and not pushed, which is why the navigation stack
        // still ends at the bare page.
        EXPECT_STREQ(navigation->topViewController()->className(), "BaseVC");
        EXPECT_TRUE(tabs->presentedViewController());
        // Dismissed before the next row is tried; otherwise its check for a presented login would
        // pass on this one.
        tabs->dismissViewController(false);
        settle();
    }
    EXPECT_EQ(bt->m_downBtn->currentTitle().utf8(), "下载");
    EXPECT_EQ(zk->m_downBtn->currentTitle().utf8(), "下载");
    EXPECT_EQ(h5->m_downBtn->currentTitle().utf8(), "开始");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(GameRows, TheBTRowPlacesTheNameLeadingLabelBadgeAndSixTintedChips)
{
    double width = UI::Screen::main().width();
    // The near misses come first: a coupon value other than 1 and a first_label without content
    // must both count as absent.
    bt->setGameModel(rowGame({ { "has_coupon", Json(2) }, { "first_label", Json::object() } }));
    EXPECT_TRUE(bt->sfLab->isHidden()) << "an empty first_label names no label";
    // Without a leading label the name may be 160 points narrower than the screen, 215 on a width
    // of 375. With one the limit falls by another 60, to 155.
    EXPECT_DOUBLE_EQ(bt->nameLab->frame().width(), width - 160);
    EXPECT_TRUE(bt->m_couponStateImg->isHidden()) << "only has_coupon 1 shows the voucher mark";
    EXPECT_TRUE(bt->m_disView->isHidden());
    EXPECT_TRUE(shownChips(*bt->contentView(), 6).empty());

    std::string longName(60, 'W');
    // Turns on every optional part at once: a name too long for its place, a leading label, the
    // voucher mark, the flash badge, an overlong genre and eight labels for six chips.
    bt->setGameModel(rowGame({ { "gamename", Json(longName) }, { "first_label", firstLabel() }, { "has_coupon", Json(1) },
        { "is_flash", Json(1) }, { "genre_str", Json("一个很长很长很长很长的类型") },
        { "game_labels", labels({ "a", "代金券", "c", "d", "e", "f", "g", "h" }) } }));
    EXPECT_FALSE(bt->sfLab->isHidden());
    EXPECT_EQ(bt->sfLab->text().utf8(), "首发");
    EXPECT_LE(bt->nameLab->frame().width(), width - 220) << "a long name is cut";
    // Together with the check above this allows a range and not one width: on a 375-point screen
    // the cut name is wider than 135 and at most 155.
    EXPECT_GT(bt->nameLab->frame().width(), width - 240);
    // The leading label starts where the cut name ends, so a long name cannot run under it.
    EXPECT_DOUBLE_EQ(bt->sfLab->frame().x(), bt->nameLab->frame().maxX());
    EXPECT_FALSE(bt->m_couponStateImg->isHidden());
    EXPECT_FALSE(bt->m_disView->isHidden());
    EXPECT_DOUBLE_EQ(bt->m_disView->frame().x(), 180) << "right of the 80-point genre field, whatever the genre";
    EXPECT_EQ(bt->m_disLab->text().utf8(), "限时折扣");

    // Six chips, never filtered, three per row, each row from x 98 with 2 points between chips.
    auto chips = shownChips(*bt->contentView(), 6);
    ASSERT_EQ(chips.size(), 6u);
    // The voucher label 代金券 stays here, while the discount and H5 rows drop it. Labels g and h
    // find no chip left.
    EXPECT_EQ(chipTexts(*bt->contentView(), 6), (std::vector<std::string> { "a", "代金券", "c", "d", "e", "f" }));
    for (int row = 0; row < 2; ++row) {
        double x = 98;
        for (int i = row * 3; i < row * 3 + 3; ++i) {
            auto& chip = chips[static_cast<std::size_t>(i)];
            EXPECT_DOUBLE_EQ(chip->frame().x(), x);
            // The second row starts 20 points below the first: 16 for the chip and 4 between the
            // rows. The first therefore covers 2 to 18 under the genre, the second begins at 22.
            EXPECT_DOUBLE_EQ(chip->frame().y(), bt->genreLab->frame().maxY() + (row == 0 ? 2 : 22));
            EXPECT_DOUBLE_EQ(chip->frame().height(), 16);
            EXPECT_EQ(chip->textColor(), Gfx::Color::rgb(0xFF5543));
            EXPECT_EQ(chip->backgroundColor(), Gfx::Color::rgb(0xFF5543, 0.1));
            // Chip widths differ, so each expected start is taken from the real right edge of the
            // chip before it.
            x = chip->frame().maxX() + 2;
        }
    }

    // Rebound to a plain game, nothing of the previous one stays.
    bt->setGameModel(rowGame({}));
    EXPECT_TRUE(bt->sfLab->isHidden());
    EXPECT_TRUE(bt->m_disView->isHidden());
    EXPECT_TRUE(bt->m_couponStateImg->isHidden());
    EXPECT_TRUE(shownChips(*bt->contentView(), 6).empty());
}

TEST_F(GameRows, TheDiscountAndH5RowsShowChipsOnlyWithAFirstLabelAndNeverAVoucherChip)
{
    // The chips are expected on both rows, the second line on the discount row alone.
    struct Case {
        const char* name;
        Json::ObjectType fields;
        std::vector<std::string> chips;
        const char* zkSecondLine;
    };
    // The voucher label is dropped before the chips are counted. Three labels with one voucher
    // leave two chips, and the size stays. Five labels with one voucher leave a, b, c and d; three
    // of them show and the size gives way. A size that is 0, empty or not a number is left out
    // whatever the chips do.
    const Case cases[] = {
        { "no first label: no chips", { { "game_labels", labels({ "a", "b" }) } }, {}, "1210.8M | 策略" },
        { "an empty first label: no chips", { { "first_label", Json::object() }, { "game_labels", labels({ "a" }) } }, {}, "1210.8M | 策略" },
        { "two chips keep the size", { { "first_label", firstLabel() }, { "game_labels", labels({ "a", "代金券", "b" }) } }, { "a", "b" },
            "1210.8M | 策略" },
        { "three chips drop the size, only three show", { { "first_label", firstLabel() }, { "game_labels", labels({ "代金券", "a", "b", "c", "d" }) } },
            { "a", "b", "c" }, "策略" },
        { "entries that are not dictionaries are skipped",
            { { "first_label", firstLabel() }, { "game_labels", Json::array({ Json("x"), Json(3), labels({ "a" })[0] }) } }, { "a" }, "1210.8M | 策略" },
        { "size 0", { { "client_size", Json("0") } }, {}, "策略" },
        { "empty size", { { "client_size", Json("") } }, {}, "策略" },
        { "non-numeric size", { { "client_size", Json("abc") } }, {}, "策略" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto game = rowGame(test.fields);
        // Both rows take the same record and are used again for the next case, so a case without
        // chips must also hide those of an earlier one.
        zk->setGameModel(game);
        h5->setGameModel(game);
        EXPECT_EQ(chipTexts(*zk->contentView(), 3), test.chips);
        EXPECT_EQ(chipTexts(*h5->contentView(), 3), test.chips);
        EXPECT_EQ(zk->typeLab->text().utf8(), test.zkSecondLine);
        EXPECT_EQ(h5->typeLab->text().utf8(), "策略") << "the H5 row shows the genre alone";

        // Solid chips beside the discount row's second line, outlined ones on the H5 row.
        double zkX = zk->typeLab->frame().maxX() + 2;
        for (auto& chip : shownChips(*zk->contentView(), 3)) {
            EXPECT_DOUBLE_EQ(chip->frame().x(), zkX);
            EXPECT_DOUBLE_EQ(chip->frame().y(), zk->nameLab->frame().maxY() + 11);
            EXPECT_EQ(chip->backgroundColor(), Gfx::Color::rgb(0xFF5543));
            EXPECT_EQ(chip->textColor(), Gfx::Color::whiteColor());
            EXPECT_EQ(chip->font().size, 10);
            zkX = chip->frame().maxX() + 2;
        }
        // The first chip stands 10 points from the genre, and the later ones 2 points from each
        // other.
        double h5X = h5->typeLab->frame().maxX() + 10;
        for (auto& chip : shownChips(*h5->contentView(), 3)) {
            EXPECT_DOUBLE_EQ(chip->frame().x(), h5X);
            EXPECT_DOUBLE_EQ(chip->frame().midY(), h5->typeLab->frame().midY()) << "the genre and its chips share a middle line";
            EXPECT_EQ(chip->backgroundColor(), Gfx::Color::whiteColor());
            EXPECT_EQ(chip->textColor(), Gfx::Color::rgb(0xFF5543));
            EXPECT_EQ(chip->layer().borderWidth(), 1);
            h5X = chip->frame().maxX() + 2;
        }
    }
}

TEST_F(GameRows, DiscountMarksFollowTheNameAndTheRecyclableTagReplacesThem)
{
    // The text is what the discount row's mark says, null where no mark shows; the gradient flag
    // stands for a flash discount.
    struct Case {
        const char* name;
        Json::ObjectType fields;
        bool zkMark;
        bool h5Mark;
        bool h5Recycle;
        const char* text;
        bool gradient;
    };
    // The last case is where the rows part ways: a recyclable game keeps its "3折" mark on the
    // discount row, while the H5 row shows the tag in its place.
    const Case cases[] = {
        { "ordinary discount: plain red", {}, true, true, false, "3折", false },
        { "flash discount: the flash figure on the gradient", { { "is_flash", Json(1) }, { "flash_discount", Json("0.5") } }, true, true, false, "0.5折",
            true },
        { "hidden", { { "hide_discount_label", Json(1) } }, false, false, false, nullptr, false },
        { "recyclable: the tag instead of any mark on the H5 row", { { "recycle_discount", Json(1) } }, true, false, true, "3折", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto game = rowGame(test.fields);
        zk->setGameModel(game);
        h5->setGameModel(game);
        EXPECT_EQ(!zk->disImg->isHidden(), test.zkMark);
        EXPECT_EQ(!h5->disImg->isHidden(), test.h5Mark);
        EXPECT_EQ(!h5->recoveryLab->isHidden(), test.h5Recycle);
        // Checked in every case, the hidden ones included: the mark and the tag are placed at the
        // end of the name even when they do not show.
        EXPECT_DOUBLE_EQ(zk->disImg->frame().x(), zk->nameLab->frame().maxX());
        EXPECT_DOUBLE_EQ(h5->recoveryLab->frame().x(), h5->nameLab->frame().maxX());
        // The hidden case has no text to compare with, so the text is read only where a mark is
        // expected.
        if (test.zkMark) {
            ASSERT_TRUE(zk->disLab->attributedText());
            EXPECT_EQ(zk->disLab->attributedText()->string(), test.text);
            EXPECT_EQ(!zk->disLayer->isHidden(), test.gradient);
            EXPECT_DOUBLE_EQ(zk->disImg->frame().midY(), zk->nameLab->frame().midY()) << "the mark is centred on the name";
            // A corner radius of half the height rounds both ends fully; a mark 16 high would need
            // a radius of 8.
            EXPECT_DOUBLE_EQ(zk->disImg->layer().cornerRadius() * 2, zk->disImg->frame().height()) << "a pill";
        }
        if (test.h5Mark) {
            EXPECT_DOUBLE_EQ(h5->disImg->frame().x(), h5->nameLab->frame().maxX());
            EXPECT_EQ(!h5->disLayer->isHidden(), test.gradient);
        }
    }
    // Read after the loop, whose last case is the recyclable game.
    EXPECT_EQ(h5->recoveryLab->text().utf8(), "可回收");
}

TEST_F(GameRows, SmallScreensUseTheSmallerChipFonts)
{
    // The screen has to be set before the rows are made. The fixture's rows already exist by now,
    // so new ones are built below.
    Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(320, 568, 2);
    // The first label is needed for the discount and H5 rows, which show no chips without it.
    auto game = rowGame({ { "first_label", firstLabel() }, { "game_labels", labels({ "a" }) } });
    auto smallBt = BTGameCell::initWithReuseIdentifier("BTGameCell");
    auto smallZk = ZKGameCell::initWithReuseIdentifier("MobGameCell");
    auto smallH5 = H5GameCell::initWithReuseIdentifier("H5GameCell");
    smallBt->setGameModel(game);
    smallZk->setGameModel(game);
    smallH5->setGameModel(game);
    // Taking the chip with at() makes a row without chips fail the test by an exception instead of
    // reading past the end.
    EXPECT_EQ(shownChips(*smallBt->contentView(), 6).at(0)->font().size, 8);
    EXPECT_EQ(shownChips(*smallZk->contentView(), 3).at(0)->font().size, 8);
    EXPECT_EQ(shownChips(*smallH5->contentView(), 3).at(0)->font().size, 8);
}

}
