/*
 * Checks the home pages' cards and the daily game pop-up one at a time, in a bare window with no
 * home page around them. A card is placed, given a GameModel or GoodsModel built from JSON, and
 * its labels, images and frames are read back; several cards get a second model to show that
 * nothing of the first remains. Taps go through the driver, and a CardHost set as the delegate
 * records what a card hands over. The pop-up is checked through the shared popWindowCount,
 * compared with its value just before.
 */
#include "kernel/models/GameModel.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "home/CommendCollectionViewCell.h"
#include "screenparts/cards/CommendCollectionViewCellDelegate.h"
#include "home/CommendTradeCollectionViewCell.h"
#include "home/CommendTradeCollectionViewCellDelegate.h"
#include "home/cards/BTBoutiqueGameCell.h"
#include "home/cards/CommendDiscountCollectionViewCell.h"
#include "home/cards/CommendDiscountCollectionViewCellDelegate.h"
#include "home/cards/EveryDayGameView.h"
#include "home/cards/H5RecoCell.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace HomeCardsTests {

using Fnd::Json;

class HomeCards : public testing::Test {
protected:
    HomeCards()
    {
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
    }
    // Starts from a small complete game and adds or overwrites the given fields, so a case names
    // only what it is about. A field given as Json() stays in the object as null, which is a
    // different input from leaving it out.
    static std::shared_ptr<GameModel> game(Json::ObjectType fields)
    {
        Json::ObjectType base { { "gameid", Json("202") }, { "gamename", Json("九州仙缘") }, { "genre_str", Json("仙侠") } };
        for (auto& [key, value] : fields)
            base[key] = value;
        return GameModel::modelWithDict(Json(std::move(base)));
    }
    // The cell stays in the window for the rest of the test, so cells placed together need frames
    // that do not overlap where the driver taps.
    template<class Cell>
    std::shared_ptr<Cell> placed(const Gfx::Rect& frame)
    {
        auto cell = Cell::make(frame);
        window->addSubview(cell);
        return cell;
    }
    // Declared first, so it exists before the window and the driver are made and is destroyed
    // after them.
    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
};

// Records the game or listing a card hands over.
class CardHost : public CommendCollectionViewCellDelegate,
                 public CommendDiscountCollectionViewCellDelegate,
                 public CommendTradeCollectionViewCellDelegate {
public:
    // One override answers both game cards, so games holds their games together in the order of
    // the taps.
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override { games.push_back(game); }
    void game_toTradeDetailVC(const std::shared_ptr<GoodsModel>& goods) override { listings.push_back(goods); }
    std::vector<std::shared_ptr<GameModel>> games;
    std::vector<std::shared_ptr<GoodsModel>> listings;
};

TEST_F(HomeCards, DiscountBadgesReadTheRightValue)
{
    auto discount = placed<CommendDiscountCollectionViewCell>({ 0, 100, 351, 90 });
    struct Case {
        Json::ObjectType fields;
        const char* badge;
    };
    // With is_flash set, flash_discount wins over discount: 0.5 against 2 gives 0.5折. An empty
    // discount falls back to 3.3折.
    for (const Case& test : { Case { { { "discount", Json("") } }, "3.3折" }, Case { { { "discount", Json("2") } }, "2折" },
             Case { { { "is_flash", Json(1) }, { "flash_discount", Json("0.5") }, { "discount", Json("2") } }, "0.5折" } }) {
        discount->setGameModel(game(test.fields));
        ASSERT_TRUE(discount->disLab->attributedText());
        EXPECT_EQ(discount->disLab->attributedText()->string(), test.badge);
    }

    auto h5 = placed<H5RecoCell>({ 0, 300, 90, 140 });
    h5->setGameModel(game({ { "is_flash", Json(1) }, { "flash_discount", Json("1") } }));
    EXPECT_EQ(h5->bgImg->image(), UI::Image::named("qoa_mob_bg1"));
    EXPECT_EQ(h5->discountLab->attributedText()->string(), "1折");
    // The same cell goes from flash to plain to hidden, so each model must undo the background
    // that the one before it chose.
    h5->setGameModel(game({ { "discount", Json("3") } }));
    EXPECT_EQ(h5->bgImg->image(), UI::Image::named("qoa_mob_bg"));
    h5->setGameModel(game({ { "hide_discount_label", Json(1) } }));
    EXPECT_TRUE(h5->bgImg->isHidden());
}

TEST_F(HomeCards, ADiscountCardWithManyTagsShowsTheSizeAndThreeTags)
{
    auto card = placed<CommendDiscountCollectionViewCell>({ 0, 100, 351, 90 });
    // One colour is written with "#" and one without. The tag checked below uses the form without
    // it, and its text must take that colour.
    Json labels = Json::array({ Json::object({ { "label_name", Json("3折") }, { "bgcolor", Json("#FF9500") } }),
        Json::object({ { "label_name", Json("仙侠") }, { "bgcolor", Json("34C759") } }) });
    // Two game labels and a first label make three tags; genreLab then shows the client size
    // followed by "M" instead of the genre.
    card->setGameModel(game({ { "game_labels", labels }, { "client_size", Json("1106.7") },
        { "first_label", Json::object({ { "label_name", Json("新服") }, { "bgcolor", Json("#288DFF") } }) } }));
    EXPECT_EQ(card->genreLab->text().utf8(), "1106.7M");
    EXPECT_TRUE(driver->viewWithText("新服"));
    // The game's genre is also 仙侠. It can stand for the tag here because genreLab shows the size
    // at this point.
    auto tag = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("仙侠"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->textColor(), Gfx::Color::rgb(0x34C759));
    // One label, no first label and no size: genreLab returns to the genre, and the 新服 tag of the
    // previous model must be gone from the reused card.
    card->setGameModel(game({ { "game_labels", Json::array({ labels[0] }) } }));
    EXPECT_EQ(card->genreLab->text().utf8(), "仙侠");
    EXPECT_FALSE(driver->viewWithText("新服"));
}

TEST_F(HomeCards, ABoutiqueCardShowsItsStripOnlyWithAGameLabel)
{
    auto cell = placed<BTBoutiqueGameCell>({ 0, 100, 90, 140 });
    // Two similar keys with different targets: game_label fills the strip, label_name fills the
    // pill.
    cell->setGameModel(game({ { "game_label", Json("送满级VIP") }, { "label_name", Json("满V") } }));
    EXPECT_FALSE(cell->vipImg->isHidden());
    EXPECT_EQ(cell->vipLab->text().utf8(), "送满级VIP");
    EXPECT_EQ(cell->welfareLab->text().utf8(), "满V");
    // The card is 90 wide, so a pill of 70 starting at 10 leaves 10 on either side.
    EXPECT_EQ(cell->welfareLab->frame(), (Gfx::Rect { 10, cell->genreLab->frame().maxY() + 7, 70, 18 })) << "the pill under the genre line";
    // Only a valid text shows the strip: missing, null, "" and "(null)" hide it, on one reused card.
    const std::pair<Json::ObjectType, bool> cases[] = {
        { {}, false },
        { { { "game_label", Json("送648") } }, true },
        { { { "game_label", Json() } }, false },
        { { { "game_label", Json("") } }, false },
        { { { "game_label", Json("(null)") } }, false },
        { { { "game_label", Json("首充") } }, true },
    };
    // The first case follows the strip shown above and the last one follows hidden ones, so both
    // hiding and showing again are covered.
    for (const auto& [fields, shown] : cases) {
        SCOPED_TRACE(shown);
        cell->setGameModel(game(fields));
        EXPECT_EQ(cell->vipImg->isHidden(), !shown);
    }
}

TEST_F(HomeCards, GameCardsHandTheirGameOnlyToADelegateThatIsThere)
{
    // Five cards across the screen less 15 points: a width of 375 gives 72 each, and c / 2 taps
    // the middle.
    double c = (UI::Screen::main().width() - 15) / 5;
    auto small = placed<CommendCollectionViewCell>({ 0, 100, c, UI::Screen::fitted(85) });
    small->setGameModel(game({ { "label_name", Json("") } }));
    EXPECT_EQ(small->welfareLab->text().utf8(), "") << "an empty pill";
    EXPECT_EQ(small->nameLab->text().utf8(), "九州仙缘");
    driver->tapAt({ c / 2, 130 });
    EXPECT_TRUE(driver->runUntilIdle()) << "no delegate: the tap is ignored";

    auto host = std::make_shared<CardHost>();
    small->delegate = host;
    driver->advance(0.3); // past the button's repeated-tap guard
    driver->tapAt({ c / 2, 130 });
    EXPECT_TRUE(driver->runUntilIdle());
    auto row = placed<CommendDiscountCollectionViewCell>({ 0, 300, 351, 90 });
    row->setGameModel(game({ { "gameid", Json("205") } }));
    row->delegate = host;
    driver->tapAt({ 100, 340 });
    EXPECT_TRUE(driver->runUntilIdle());
    // Two and not three: the tap made before there was a delegate is not delivered later. 202 is
    // the id from game(), 205 the overwritten one.
    ASSERT_EQ(host->games.size(), 2u);
    EXPECT_EQ(host->games[0]->gameid.utf8(), "202");
    EXPECT_EQ(host->games[1]->gameid.utf8(), "205");
}

// shown is in seconds since 1970. The empty goods_pic keeps the placeholder picture in place.
static std::shared_ptr<GoodsModel> listing(std::int32_t price, std::int64_t shown)
{
    return GoodsModel::modelWithDict(
        Json::object({ { "gid", Json(31) }, { "gamename", Json("九州仙缘") }, { "goods_title", Json("满级账号转让") },
            { "goods_pic", Json("") }, { "goods_price", Json(price) }, { "show_time", Json(shown) } }));
}

TEST_F(HomeCards, ATradeCardShowsItsListingWithTheCurrencyJustLeftOfThePrice)
{
    double W = UI::Screen::main().width();
    auto cell = placed<CommendTradeCollectionViewCell>({ 0, 100, W / 2, UI::Screen::fitted(160) });
    // A card without a listing carries sample texts, which setGoodsModel() must replace.
    EXPECT_EQ(cell->welfareLab->text().utf8(), "99999");
    EXPECT_EQ(cell->timeLabel->text().utf8(), "2020-05-18");
    cell->setGoodsModel(listing(5, 1600000000)); // 2020-09-13 20:26 in Shanghai
    EXPECT_EQ(cell->nameLab->text().utf8(), "九州仙缘");
    EXPECT_EQ(cell->genreLab->text().utf8(), "满级账号转让");
    EXPECT_EQ(cell->welfareLab->text().utf8(), "5");
    EXPECT_EQ(cell->timeLabel->text().utf8(), "2020-09-13");
    EXPECT_EQ(cell->headImg->image(), UI::Image::named("bt_place_horizon")) << "the placeholder while no picture";
    double priceEdge = cell->welfareLab->frame().maxX();
    double oneDigit = cell->currencyLabel->frame().x();
    // The currency sign ends to the left of the price's right edge by more than nothing and less
    // than fitted(17), the price's font size: room for one digit, but not for a whole em.
    EXPECT_LT(oneDigit, priceEdge - cell->currencyLabel->frame().width());
    EXPECT_GT(oneDigit, priceEdge - cell->currencyLabel->frame().width() - UI::Screen::fitted(17));

    // Red ink in the price row: the digit ends at the label's right edge, "￥" stands just before it.
    window->setBackgroundColor(Gfx::Color::whiteColor());
    EXPECT_TRUE(driver->runUntilIdle());
    // Rendered at two pixels per point, so frame coordinates are doubled to find pixels and
    // columns are halved to get back to points.
    auto picture = driver->render(2);
    // The picture covers the window, so the label's bounds are converted from its own coordinates
    // to the window's.
    Gfx::Rect row = cell->welfareLab->convertRectTo(cell->welfareLab->bounds(), nullptr);
    std::vector<int> redColumns;
    for (int x = 0; x < 2 * (W / 2); ++x) {
        for (int y = 2 * row.y(); y < 2 * row.maxY(); ++y) {
            auto pixel = picture.rgba(x, y);
            // Strong red only: pale pixels, where a glyph's edge blends with the white behind it,
            // do not count as ink.
            if (pixel.r > 0xC0 && pixel.g < 0x80 && pixel.b < 0x80) {
                redColumns.push_back(x);
                // A column is recorded once at most. The list therefore rises from left to right,
                // and its front and back are the edges of the ink.
                break;
            }
        }
    }
    ASSERT_FALSE(redColumns.empty());
    EXPECT_NEAR(redColumns.back() / 2.0, priceEdge, 2.5);
    // Counts the empty columns between neighbouring red ones: 10 and 13 leave 11 and 12, a gap of
    // 2 pixels or 1 point. Gaps inside a glyph count too and have to stay under the same limit.
    int widestGap = 0;
    for (std::size_t i = 1; i < redColumns.size(); ++i)
        widestGap = std::max(widestGap, redColumns[i] - redColumns[i - 1] - 1);
    EXPECT_LT(widestGap / 2.0, 4) << "no room between the currency and the digit";
    EXPECT_GE(redColumns.front() / 2.0, cell->currencyLabel->frame().x() - 0.5);

    // A longer price moves "￥" left by the width the text gained.
    cell->setGoodsModel(listing(12345, 0));
    EXPECT_EQ(cell->welfareLab->text().utf8(), "12345");
    // Measures both texts in the price's font, since the sign must move by the difference in text
    // width and not by a fixed step per digit.
    double gained
        = ToolClass::getSpaceLabelHeight(Json("12345"), Gfx::Font::system(UI::Screen::fitted(17)), W, 0, 0).width
        - ToolClass::getSpaceLabelHeight(Json("5"), Gfx::Font::system(UI::Screen::fitted(17)), W, 0, 0).width;
    // Makes sure that the four extra digits were really measured; with a gain of zero the next
    // check would also accept a sign that never moved.
    EXPECT_GT(gained, UI::Screen::fitted(17));
    EXPECT_NEAR(cell->currencyLabel->frame().x(), oneDigit - gained, 1e-9);
    // Second 0 is 08:00 on 1 January in Shanghai, so the date is still the epoch's own.
    EXPECT_EQ(cell->timeLabel->text().utf8(), "1970-01-01");
}

TEST_F(HomeCards, ATradeCardShowsTheEpochInTheDeviceTimeZone)
{
    // Set before the listing, because the card turns the time into text when it receives the
    // model. New York is five hours behind at the epoch: 19:00 on 31 December 1969.
    Fnd::DeviceProfile::current().setTimeZoneId("America/New_York");
    auto cell
        = placed<CommendTradeCollectionViewCell>({ 0, 100, UI::Screen::main().width() / 2, UI::Screen::fitted(160) });
    cell->setGoodsModel(listing(1, 0));
    EXPECT_EQ(cell->timeLabel->text().utf8(), "1969-12-31");
}

TEST_F(HomeCards, ATradeCardHandsItsListingOnlyToADelegateThatIsThere)
{
    double W = UI::Screen::main().width();
    auto cell = placed<CommendTradeCollectionViewCell>({ 0, 100, W / 2, UI::Screen::fitted(160) });
    auto goods = listing(88, 0);
    cell->setGoodsModel(goods);
    driver->tapAt({ W / 4, 150 });
    EXPECT_TRUE(driver->runUntilIdle()) << "no delegate: the tap is ignored";

    auto host = std::make_shared<CardHost>();
    cell->delegate = host;
    driver->advance(0.3); // past the button's repeated-tap guard
    driver->tapAt({ W / 2 - 2, 100 + UI::Screen::fitted(160) - 2 }); // the corner, outside the white card
    EXPECT_TRUE(driver->runUntilIdle());
    ASSERT_EQ(host->listings.size(), 1u);
    // The very object that was set, not one rebuilt from its fields.
    EXPECT_EQ(host->listings[0], goods);
    EXPECT_TRUE(host->games.empty());
}

// The count is up by one once the pop-up is in the window and must fall by exactly one, whichever
// button is used. Each pass compares with the value it found, as the counter is shared by the
// whole app.
TEST_F(HomeCards, TheDailyGamePopUpLowersThePopUpCountOnceByEitherButton)
{
    for (const char* way : { "立即下载", "close" }) {
        SCOPED_TRACE(way);
        int before = AppDelegate::shared().popWindowCount;
        auto popup = EveryDayGameView::make(UI::Screen::main().bounds());
        window->addSubview(popup);
        EXPECT_EQ(AppDelegate::shared().popWindowCount, before + 1);
        if (std::string(way) == "close") {
            // This button is found by its picture, and exactly one match is required before the
            // first is tapped.
            auto closeButton = driver->findAll([](UI::View& view) {
                auto* button = dynamic_cast<UI::Button*>(&view);
                return button && button->currentImage() == UI::Image::named("coupon_2_close");
            });
            ASSERT_EQ(closeButton.size(), 1u);
            EXPECT_TRUE(driver->tap(closeButton[0]));
        } else {
            EXPECT_TRUE(driver->tapText(way));
        }
        EXPECT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(AppDelegate::shared().popWindowCount, before);
        EXPECT_FALSE(popup->superview());
        // Closing a pop-up that has already gone must not lower the count a second time.
        popup->close();
        EXPECT_EQ(AppDelegate::shared().popWindowCount, before);
    }
    auto popup = EveryDayGameView::make(UI::Screen::main().bounds());
    // One character is set at 120 design units, two characters at 80, so setAmount() chooses the
    // font size anew on each call.
    popup->setAmount("5");
    EXPECT_DOUBLE_EQ(popup->m_label1->font().size, UI::Screen::fitted(120));
    popup->setAmount("10");
    EXPECT_DOUBLE_EQ(popup->m_label1->font().size, UI::Screen::fitted(80));
    popup->close();
}

}
