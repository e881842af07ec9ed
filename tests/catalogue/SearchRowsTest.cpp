/*
 * Checks how the search rows word and colour a game, and how the recommendation page sizes its
 * blocks and edits the search history. The row tests build cells on their own and feed them games
 * from searchGame, mostly on one reused cell, so the order of their cases is part of the check.
 * The recommendation tests write history words into the local database, open the search screen
 * against the sandbox and then read frames and tap through the driver. History has to be written
 * before the screen opens, or be followed by a call that makes the view read it again.
 */
#include "trade/SearchCell.h"
#include "catalogue/search/SearchCell1.h"
#include "catalogue/search/SearchCell2.h"
#include "catalogue/search/Search_Cell1.h"
#include "catalogue/search/Search_Cell4.h"
#include "screenparts/views/QJGradientView.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/catalogue/SearchFixture.h"
#include "tests/support/RealFlow.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Fnd::Json;
using SearchTests::SearchFixture;

// The given fields replace those of the base game key by key. "{}" therefore means game type 2
// with discount 3, and {"discount":null} sets the discount to null rather than leaving the 3 in
// place.
std::shared_ptr<GameModel> searchGame(const std::string& fields)
{
    Json base = Json::parse(R"({"gameid":"208","gamename":"赤壁烽火","genre_str":"策略","client_size":"1210.8","game_type":"2",
        "discount":"3"})");
    Json::ObjectType merged = base.entries();
    Json extra = Json::parse(fields);
    for (const auto& [key, value] : extra.entries())
        merged[key] = value;
    return GameModel::modelWithDict(Json(std::move(merged)));
}

// Unix seconds of a local time "yyyy-MM-dd HH:mm" (the device's zone, Asia/Shanghai).
std::int64_t at(const char* text)
{
    // A text that does not parse gives 0, the start of 1970, and not an error, so a mistyped time
    // shows up only as a wrong line in the comparison.
    return static_cast<std::int64_t>(Fnd::DateFormatter::parse(text, "yyyy-MM-dd HH:mm").value_or(0));
}

class SearchRows : public SearchFixture { };

TEST_F(SearchRows, TheGameRowShowsADiscountOnlyStrictlyBetweenZeroAndTen)
{
    struct Case {
        const char* fields;
        std::optional<std::string> discount; // nullopt: hidden
        bool tag;
        std::string content;
    };
    // With is_flash the flash discount 0.5 wins over the plain 3. A client_size of "0" drops the
    // size together with its separator. hide_discount_label takes away the tag as well as the
    // discount, because the base game is of type 2.
    const Case cases[] = {
        { R"({"discount":"9.9"})", "9.9折", true, "1210.8MB | 策略" },
        { R"({"discount":"10"})", std::nullopt, true, "1210.8MB | 策略" },
        { R"({"discount":"0"})", std::nullopt, true, "1210.8MB | 策略" },
        { R"({"discount":""})", std::nullopt, true, "1210.8MB | 策略" },
        { R"({"discount":"abc"})", std::nullopt, true, "1210.8MB | 策略" },
        { R"({"is_flash":"1","flash_discount":"0.5","discount":"3"})", "0.5折", true, "1210.8MB | 策略" },
        { R"({"hide_discount_label":"1","discount":"3"})", std::nullopt, false, "1210.8MB | 策略" },
        { R"({"client_size":"0"})", "3折", true, "策略" },
    };
    auto cell = Search_Cell1::initWithReuseIdentifier("Search_Cell1");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fields);
        cell->setGameModel(searchGame(test.fields));
        // The text is compared only while the label shows; what a hidden label still holds is left
        // open.
        EXPECT_EQ(!cell->m_discountLabel->isHidden(), test.discount.has_value());
        if (test.discount) {
            EXPECT_EQ(cell->m_discountLabel->text().utf8(), *test.discount);
        }
        EXPECT_EQ(!cell->m_tipLab->isHidden(), test.tag);
        EXPECT_EQ(cell->m_contentLab->text().utf8(), test.content);
    }
    // The tag by game type on the reused row; another type keeps the previous game's tag.
    struct Tag {
        const char* fields;
        const char* text; // nullptr: hidden
        std::uint32_t background;
    };
    // hide_discount_label hides the tag of type 2 only; type 1 keeps its "BT". The last case has
    // to stay behind a type 1 game, since type 0 sets no tag itself and the expected "BT" is the
    // one left over.
    const Tag tags[] = {
        { R"({"game_type":"1"})", "BT", 0xC485FF },
        { R"({"game_type":"4"})", "BT", 0xC485FF },
        { R"({"game_type":"2"})", "折扣", 0xFF495E },
        { R"({"game_type":"2","hide_discount_label":"1"})", nullptr, 0 },
        { R"({"game_type":"3"})", "H5", 0x88C3FF },
        { R"({"game_type":"1","hide_discount_label":"1"})", "BT", 0xC485FF },
        { R"({"game_type":"0"})", "BT", 0xC485FF },
    };
    for (const auto& tag : tags) {
        SCOPED_TRACE(tag.fields);
        cell->setGameModel(searchGame(tag.fields));
        EXPECT_EQ(cell->m_tipLab->isHidden(), tag.text == nullptr);
        if (tag.text) {
            EXPECT_EQ(cell->m_tipLab->text().utf8(), tag.text);
            EXPECT_EQ(cell->m_tipLab->backgroundColor(), Gfx::Color::rgb(tag.background));
        }
        // The position is checked for the hidden tag too, so the row has to place it after the
        // name in each case.
        EXPECT_EQ(cell->m_tipLab->frame().x(), cell->m_nameLab->frame().maxX() + 5);
    }
}

TEST_F(SearchRows, TheServerLineReadsTodayTomorrowOrTheDate)
{
    // The time of day is passed in, so the wording does not hang on the real clock. Calendar days
    // count, not hours: 2 March 09:05 is 21 hours and 5 minutes ahead and reads 明日, while 29
    // February 23:59, only 12 hours and 1 minute back, reads as a date.
    std::int64_t now = at("2024-03-01 12:00");
    EXPECT_EQ(Search_Cell4::openLine(at("2024-03-01 20:30"), at("2024-03-01 20:30"), now), "今日 20:30");
    EXPECT_EQ(Search_Cell4::openLine(at("2024-03-02 09:05"), at("2024-03-02 09:05"), now), "明日 09:05");
    EXPECT_EQ(Search_Cell4::openLine(at("2024-03-03 20:30"), at("2024-03-03 20:30"), now), "03月03日 20:30");
    EXPECT_EQ(Search_Cell4::openLine(at("2024-02-29 23:59"), at("2024-02-29 23:59"), now), "02月29日 23:59");
    // The day follows begintime, the time server_begintime.
    EXPECT_EQ(Search_Cell4::openLine(at("2024-03-01 08:00"), at("2024-03-05 21:00"), now), "今日 21:00");

    auto cell = Search_Cell4::initWithReuseIdentifier("Search_Cell4");
    // Type 4 comes first, on a row that has shown no game yet, so the empty badge and button are
    // not left over from another type.
    cell->setGameModel(searchGame(R"({"game_type":"4"})"));
    EXPECT_EQ(cell->typeLab->text().utf8(), "");
    EXPECT_EQ(cell->button->currentTitle().utf8(), "");
    cell->setGameModel(searchGame(R"({"game_type":"3"})"));
    EXPECT_EQ(cell->typeLab->text().utf8(), "H5");
    EXPECT_EQ(cell->button->currentTitle().utf8(), "开始");
    EXPECT_FALSE(cell->button->isEnabled());
}

// A server row's type badge and button by game type, one reused row: 1 and 2 download, 3 starts,
// any other type (none, 0, -1, 4) leaves both empty and the badge clear.
TEST_F(SearchRows, TheServerRowBadgesAndWordsEachGameType)
{
    struct Case {
        const char* fields;
        const char* badge;
        std::optional<std::uint32_t> background;
        double fontSize;
        const char* button;
    };
    // Unlike the game row, this one clears its badge for a type it does not handle. Type 1 comes
    // back in the middle so that a cleared badge is filled again and a filled one is cleared once
    // more by "-1".
    const Case cases[] = {
        { R"({"game_type":"1"})", "BT", 0xC485FF, 13, "下载" },
        { R"({"game_type":"2"})", "折扣", 0xFF495E, 11, "下载" },
        { R"({"game_type":"3"})", "H5", 0x88C3FF, 13, "开始" },
        { R"({"game_type":"0"})", "", std::nullopt, 0, "" },
        { R"({"game_type":"1"})", "BT", 0xC485FF, 13, "下载" },
        { R"({"game_type":"-1"})", "", std::nullopt, 0, "" },
        { R"({"game_type":"4"})", "", std::nullopt, 0, "" },
        { R"({"game_type":null})", "", std::nullopt, 0, "" },
    };
    auto cell = Search_Cell4::initWithReuseIdentifier("Search_Cell4");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fields);
        cell->setGameModel(searchGame(test.fields));
        EXPECT_EQ(cell->typeLab->text().utf8(), test.badge);
        EXPECT_EQ(cell->typeLab->backgroundColor(), test.background ? Gfx::Color::rgb(*test.background) : Gfx::Color::clear());
        // A font size of 0 marks the cases with an empty badge, where the font does not matter.
        if (test.fontSize > 0)
            EXPECT_EQ(cell->typeLab->font().size, test.fontSize);
        EXPECT_EQ(cell->typeLab->frame().x(), cell->parts.nameLab->frame().maxX() + 5);
        EXPECT_DOUBLE_EQ(cell->typeLab->frame().midY(), cell->parts.nameLab->frame().midY()) << "the badge sits on the name's line";
        EXPECT_EQ(cell->button->currentTitle().utf8(), test.button);
    }
}

// The trade row's type label by game type (another type keeps the last look) and its tip; one
// reused row.
TEST_F(SearchRows, TheTradeAndOlderRowsWordTheirTypesAndDiscounts)
{
    struct Case {
        const char* fields;
        const char* type;
        std::uint32_t background;
        const char* tip;
    };
    // For type 2 the label and the tip go together: 9.5 gives 折扣手游 with "9.5折", while 0, null, 10
    // and 10.5 give 手机游戏 with no tip. recycle_discount puts 可回收 in place of the discount, but type
    // 1 shows no tip in either case. The type 4 case must follow a type 3 one, whose label it
    // keeps while its own tip, 5折, is set.
    const Case cases[] = {
        { R"({"game_type":"1"})", "BT手游", 0xFFAA1C, "" },
        { "{}", "折扣手游", 0xFF7C7C, "3折" },
        { R"({"discount":"10"})", "手机游戏", 0xFF7C7C, "" },
        { R"({"discount":"10.5"})", "手机游戏", 0xFF7C7C, "" },
        { R"({"discount":"9.5"})", "折扣手游", 0xFF7C7C, "9.5折" },
        { R"({"discount":"0"})", "手机游戏", 0xFF7C7C, "" },
        { R"({"discount":"-1"})", "折扣手游", 0xFF7C7C, "-1折" },
        { R"({"discount":null})", "手机游戏", 0xFF7C7C, "" },
        { R"({"recycle_discount":"1"})", "手机游戏", 0xFF7C7C, "可回收" },
        { R"({"game_type":"3"})", "H5游戏", 0x8FCC52, "3折" },
        { R"({"game_type":"4","discount":"5"})", "H5游戏", 0x8FCC52, "5折" },
        { R"({"game_type":"3","recycle_discount":"1"})", "H5游戏", 0x8FCC52, "可回收" },
        { R"({"game_type":"1","recycle_discount":"1"})", "BT手游", 0xFFAA1C, "" },
    };
    auto trade = SearchCell::initWithReuseIdentifier("searchCell");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fields);
        trade->setGameModel(searchGame(test.fields));
        EXPECT_EQ(trade->typeLab->text().utf8(), test.type);
        EXPECT_EQ(trade->typeLab->backgroundColor(), Gfx::Color::rgb(test.background));
        EXPECT_EQ(trade->typeLab->frame().x(), trade->nameLab->frame().maxX() + 5);
        EXPECT_EQ(trade->tipLab->text().utf8(), test.tip);
    }
    // An offline date goes in front of the name in brackets. The type and the tip stay those of
    // the base game, so the date changes nothing but the name.
    trade->setGameModel(searchGame(R"({"game_downline_time":"03-05"})"));
    EXPECT_EQ(trade->nameLab->text().utf8(), "[03-05]赤壁烽火");
    EXPECT_EQ(trade->typeLab->text().utf8(), "折扣手游");
    EXPECT_EQ(trade->tipLab->text().utf8(), "3折");

    // The older row: the discount badge (never for a BT game), the type line and the offline note.
    struct Older {
        const char* fields;
        const char* badge; // nullptr: hidden
        const char* type;
        const char* note;
        std::uint32_t noteColour;
    };
    // hide_discount_label removes only the badge; the type line still says 折扣手游. Both "1" and "-1"
    // in offline bring the blue note, so it is not a test for 1 alone. Types 3 and 0 both read
    // H5手游 here.
    const Older olders[] = {
        { R"({"game_type":"1","hide_discount_label":"0"})", nullptr, "BT手游 | 策略", "多人推荐", 0x999999 },
        { R"({"offline":"1"})", "3折", "折扣手游 | 策略", "即将下架", 0x288DFF },
        { R"({"hide_discount_label":"1"})", nullptr, "折扣手游 | 策略", "多人推荐", 0x999999 },
        { R"({"game_type":"3","is_flash":"1","flash_discount":"0.5"})", "0.5折", "H5手游 | 策略", "多人推荐", 0x999999 },
        { R"({"game_type":"0","offline":"-1"})", "3折", "H5手游 | 策略", "即将下架", 0x288DFF },
    };
    auto older = BaseTableViewCell::makeWithReuseIdentifier<SearchCell2>("SearchCell2");
    for (const auto& row : olders) {
        SCOPED_TRACE(row.fields);
        older->setGameModel(searchGame(row.fields));
        EXPECT_EQ(older->disView->isHidden(), row.badge == nullptr);
        if (row.badge)
            EXPECT_EQ(older->disView->titleLab->attributedText()->string(), row.badge);
        EXPECT_EQ(older->typeLab->text().utf8(), row.type);
        EXPECT_EQ(older->desLab->text().utf8(), row.note);
        EXPECT_EQ(older->desLab->textColor(), Gfx::Color::rgb(row.noteColour));
    }
}

// The suggestion row's badge by game type (any other type reads H5) and its discount word; one
// reused row.
TEST_F(SearchRows, TheSuggestionRowBadgesEachTypeAndWordsItsDiscount)
{
    struct Case {
        const char* fields;
        const char* badge;
        std::uint32_t colour;
        double width;
        const char* discount;
    };
    // The badge goes by the game type alone: with discount 0 it still reads 折扣, where the trade
    // row changes its label to 手机游戏. The two-character badge is 38 wide and the others 30. Type 1
    // has no discount word, not even 可回收.
    const Case cases[] = {
        { "{}", "折扣", 0xFF3787, 38, "3折" },
        { R"({"game_type":"1"})", "BT", 0xFF5400, 30, "" },
        { R"({"game_type":"3","discount":"4.5"})", "H5", 0x56ACFF, 30, "4.5折" },
        { R"({"game_type":"0","discount":"10"})", "H5", 0x56ACFF, 30, "" },
        { R"({"discount":"0"})", "折扣", 0xFF3787, 38, "" },
        { R"({"recycle_discount":"1"})", "折扣", 0xFF3787, 38, "可回收" },
        { R"({"game_type":"1","recycle_discount":"1"})", "BT", 0xFF5400, 30, "" },
    };
    auto suggestion = BaseTableViewCell::makeWithReuseIdentifier<SearchCell1>("SearchCell1");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fields);
        // The second argument is the typed word; it matches the start of the base game's name,
        // 赤壁烽火.
        suggestion->setCellData(searchGame(test.fields), Fnd::Str("赤壁"));
        EXPECT_EQ(suggestion->typeLab->text().utf8(), test.badge);
        EXPECT_EQ(suggestion->typeLab->textColor(), Gfx::Color::rgb(test.colour));
        EXPECT_EQ(suggestion->typeLab->frame().width(), test.width);
        EXPECT_EQ(suggestion->typeLab->frame().x(), suggestion->nameLab->frame().maxX() + 5);
        EXPECT_EQ(suggestion->disLab->text().utf8(), test.discount);
    }
}

class SearchRecommendations : public SearchFixture {
protected:
    // The picture is as wide as the screen less 30 and keeps the ratio 750 to 240: on a screen 375
    // wide that is 345 * 240 / 750 = 110.4. It is computed at each call, so it follows the current
    // screen.
    double pictureHeight() const { return (UI::Screen::main().width() - 30) * 240 / 750; }
};

TEST_F(SearchRecommendations, TheHotBlockIsAsHighAsItsCardsAndPicture)
{
    open();
    auto& view = *screen->recoView;
    EXPECT_EQ(view.gameAry.size(), 3u) << "the sandbox's three cards";
    // The three cards with their title take 216, and the picture adds its own height below them.
    EXPECT_DOUBLE_EQ(view.hotView->frame().height(), 216 + pictureHeight());
    // The hot block heads the page and the history follows right under it.
    EXPECT_DOUBLE_EQ(view.hotView->frame().minY(), 0);
    EXPECT_DOUBLE_EQ(view.hisView->frame().minY(), view.hotView->frame().maxY());
    EXPECT_FALSE(driver->isVisible(*view.hotView) == false);
    EXPECT_EQ(screen->searchText->placeholder().utf8(), "星河战纪");

    // Each setData replaces the data before it and merges nothing. Here the picture is gone, so
    // only the 216 of the three cards is left.
    view.setData(Json::parse(R"({"s_best":[{"title":"一","t_type":1},{"title":"二","t_type":2},{"title":"三","t_type":3}]})"));
    EXPECT_DOUBLE_EQ(view.hotView->frame().height(), 216);
    // A dictionary in "s_best_pic" is enough to reserve the picture's height, even with an empty
    // address. Without cards the block is the title's 50 plus the picture, 160.4 on a screen 375
    // wide.
    view.setData(Json::parse(R"({"s_best_pic":{"pic":""}})"));
    EXPECT_DOUBLE_EQ(view.hotView->frame().height(), 50 + pictureHeight()) << "the picture under the title";
    // Values of the wrong kind, a string for the cards and a list for the picture, count as no
    // content, and the block closes up to height 0.
    view.setData(Json::parse(R"({"s_best":"","s_best_pic":[]})"));
    EXPECT_DOUBLE_EQ(view.hotView->frame().height(), 0);
    EXPECT_TRUE(view.hotView->isHidden());
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(SearchRecommendations, ChipsAreSizedByTheirFirstSevenCharactersAndWrapAtFifteen)
{
    // Twelve characters, five more than a chip's width takes into account.
    const std::string longWord = "一二三四五六七八九十壹贰";
    ASSERT_EQ(Fnd::Text16::length(longWord), 12u);
    {
        DBHelper database;
        for (const char* word : { "短", "第二个词" })
            database.insertSearchRecord(Fnd::Str(word));
        database.close();
    }
    // Nothing else here moves the clock between the inserts. The second puts the long word clearly
    // after the other two, which the newest-first check below relies on.
    Fnd::RunLoop::main().advance(1);
    {
        DBHelper database;
        database.insertSearchRecord(Fnd::Str(longWord));
        database.close();
    }
    open();
    auto& view = *screen->recoView;
    ASSERT_EQ(view.hisAry.front(), longWord) << "newest first";
    // Chips are tagged chipTag plus their index in hisAry, so chipTag itself is the newest word's
    // chip.
    auto chip = view.hisView->viewWithTag(SearchRecommandView::chipTag);
    ASSERT_TRUE(chip);
    // The expected width is measured from seven characters in the 14 point font and widened by 34.
    // The twelve-character word must come out just as wide.
    double seven = ToolClass::getSpaceLabelHeight(Json("一二三四五六七"), Gfx::Font::system(14), 200, 0, 0).width;
    EXPECT_DOUBLE_EQ(chip->frame().width(), seven + 34);
    EXPECT_DOUBLE_EQ(SearchRecommandView::chipWidth(longWord), seven + 34);

    // Words that fill the rest of a row open the next one at x 15.
    {
        DBHelper database;
        // The old words go first, so that only the eight new ones are laid out. They differ just
        // in their eighth character, the digit, so all eight chips have the same width.
        database.deleteAllSearchRecord();
        for (int i = 0; i < 8; ++i)
            database.insertSearchRecord(Fnd::Str("七个字的搜索词" + std::to_string(i)));
        database.close();
    }
    // The words were written behind the view's back, so it has to read the history again before
    // its chips are checked.
    view.setHistoryData(0);
    double rowY = 50;
    int rows = 0;
    for (std::size_t k = 0; k < view.hisAry.size(); ++k) {
        auto placed = view.hisView->viewWithTag(SearchRecommandView::chipTag + static_cast<std::int64_t>(k));
        ASSERT_TRUE(placed);
        // A chip either sits on the current row or opens the next one, which must lie exactly 42
        // lower and start at the left margin. A skipped row would fail here.
        if (placed->frame().y() != rowY) {
            EXPECT_EQ(placed->frame().x(), 15) << k;
            EXPECT_EQ(placed->frame().y(), rowY + 42) << k;
            rowY += 42;
            ++rows;
        }
        EXPECT_LE(placed->frame().maxX(), UI::Screen::main().width()) << k;
    }
    EXPECT_GE(rows, 2);
    // rows counts the wraps, not the rows, so a single row gives the base height of 92; two wraps,
    // three rows in all, give 92 + 84 = 176.
    EXPECT_DOUBLE_EQ(view.hisView->frame().height(), 92 + 42.0 * rows);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(SearchRecommendations, DeletingTheLastWordEndsDeleteModeAndDeleteAllRemovesTheBlock)
{
    {
        DBHelper database;
        database.insertSearchRecord(Fnd::Str("剑侠"));
        database.insertSearchRecord(Fnd::Str("星河"));
        database.close();
    }
    open();
    auto& view = *screen->recoView;
    // Delete mode is entered by the button itself; from here on a tap on a chip removes its word
    // and does not search for it.
    ASSERT_TRUE(driver->tap(view.deleteBtn));
    settle();
    EXPECT_EQ(view.is_delete, 1);
    EXPECT_FALSE(view.btnView->isHidden());
    // One word of two: the other stays, still in delete mode.
    ASSERT_EQ(view.hisAry.size(), 2u);
    // Both words were stored without moving the clock between them, so the test reads which one
    // comes second and does not assume an order.
    const std::string kept = view.hisAry[1];
    ASSERT_TRUE(driver->tap(view.hisView->viewWithTag(SearchRecommandView::chipTag)));
    settle();
    EXPECT_EQ(history(), std::vector<std::string> { kept });
    EXPECT_EQ(view.is_delete, 1);
    EXPECT_FALSE(view.btnView->isHidden());
    ASSERT_TRUE(view.hisView->superview());
    // settle leaves the clock alone, so this step puts 0.3 seconds between the two taps on the
    // first chip.
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(view.hisView->viewWithTag(SearchRecommandView::chipTag)));
    settle();
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(view.is_delete, 0) << "the last word ends delete mode";
    EXPECT_TRUE(view.btnView->isHidden());
    // The empty history block is taken out of the page, not just hidden, which is why the checks
    // ask for its superview.
    EXPECT_EQ(view.hisView->superview(), nullptr);

    {
        DBHelper database;
        database.insertSearchRecord(Fnd::Str("龙渊"));
        database.close();
    }
    // The view does not notice a word written directly to the database; this call reads the
    // history and puts the block back into the page.
    view.resetRecommandView();
    ASSERT_TRUE(view.hisView->superview());
    // A tap outside delete mode searches the word without writing the history again.
    ASSERT_TRUE(driver->tap(view.hisView->viewWithTag(SearchRecommandView::chipTag)));
    settle();
    EXPECT_EQ(screen->searchText->text().utf8(), "龙渊");
    EXPECT_EQ(history(), (std::vector<std::string> { "龙渊" }));
    // The tapped word is still in the search field. It is cleared before the test goes back to the
    // recommendation view, whose delete-all button is tapped next.
    screen->clearSearchText();
    view.startDelete();
    ASSERT_TRUE(driver->tap(view.deleteAllBtn));
    settle();
    // Deleting everything at once must end as deleting the last single word does: no history, no
    // block in the page and delete mode off.
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(view.hisView->superview(), nullptr);
    EXPECT_EQ(view.is_delete, 0);
    TestSupport::expectRealFlow(peer.server);
}

}
