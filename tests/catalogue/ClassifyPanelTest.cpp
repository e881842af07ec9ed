/*
 * Drives the classify panel, the genre footer and the arrow button through a running UI and
 * compares what they show and report with fixed expectations. A fixture sets the home codes,
 * builds a panel on the current navigation view and taps its buttons; a recording delegate turns
 * what the panel hands back into plain values. The codes must be set before a panel is opened.
 * Positions in the genre list tie the cases together: the four sort entries come first, the
 * server's genres follow, and a reported click index counts through both.
 */
#include "catalogue/ClassifyButton.h"
#include "catalogue/GameClassifyView.h"
#include "catalogue/GameClassifyViewDelegate.h"
#include "kernel/models/GenreModel.h"
#include "home/GenreView.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "tests/channels/ChannelPagesFixture.h"

#include <limits>
#include <string>
#include <vector>

namespace {

using Fnd::Json;
using Genres = std::vector<std::shared_ptr<GenreModel>>;

// What the panel reported, one entry per report.
class RecordingClassifyDelegate : public GameClassifyViewDelegate {
public:
    // Holds plain values instead of the genre objects, so a report keeps the ids of its own moment
    // even if the panel changes its list later.
    struct Report {
        std::vector<std::string> ids;
        std::int32_t type;
        std::int32_t clickIndex;
    };
    // Appends instead of overwriting, so the tests can count reports as well as read them; an
    // action that must report nothing shows up as an unchanged size.
    void gameClassifyView_chooseType(const Genres& backAry, std::int32_t type, std::int32_t clickIndex) override
    {
        Report report { {}, type, clickIndex };
        for (const auto& genre : backAry)
            report.ids.push_back(genre->genre_id.utf8());
        reports.push_back(report);
    }
    std::vector<Report> reports;
};

// The order matters, since an entry's place here is the click index expected later: "GM" is 3 for
// type 1, "折扣" is 2 for the other types. Type 1 differs from the rest in its last two entries;
// types 2 and 3 share one list.
Genres fixedGenres(int type)
{
    if (type == 1)
        return { GenreModel::make(Fnd::Str("-5"), Fnd::Str("热门")), GenreModel::make(Fnd::Str("-4"), Fnd::Str("新游")),
            GenreModel::make(Fnd::Str("-3"), Fnd::Str("满V")), GenreModel::make(Fnd::Str("-6"), Fnd::Str("GM")) };
    return { GenreModel::make(Fnd::Str("-5"), Fnd::Str("热门")), GenreModel::make(Fnd::Str("-4"), Fnd::Str("新游")),
        GenreModel::make(Fnd::Str("-2"), Fnd::Str("折扣")), GenreModel::make(Fnd::Str("-1"), Fnd::Str("有活动")) };
}

// The fixed entries of the type, two gameplay genres (positions 4 and 5) and one of type and theme.
Genres panelGenres(int type)
{
    Genres genres = fixedGenres(type);
    genres.push_back(GenreModel::make(Fnd::Str("11"), Fnd::Str("角色扮演"), 1));
    genres.push_back(GenreModel::make(Fnd::Str("12"), Fnd::Str("卡牌"), 1));
    // Lands at position 6, after four fixed entries and two gameplay genres, so a pick of it must
    // report 6.
    genres.push_back(GenreModel::make(Fnd::Str("21"), Fnd::Str("仙侠"), 2));
    return genres;
}

// Shared ground for the tests below. The recorder lives as long as the test and serves whichever
// panel is open, so its reports add up over several panels until a test clears them.
class ClassifyPanel : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // The type index is worked out again after the codes are replaced; in the other order it would
    // be refreshed from the old codes.
    void useCodes(const std::string& codes)
    {
        AppDelegate::shared().frameAry = Json::parse(codes);
        AppDelegate::shared().updateTypeIndex();
    }
    // The panel as the classify pages open it, on a shown screen's navigation view.
    std::shared_ptr<GameClassifyView> open(int gameType, int selectedIndex, Genres genres, bool withDelegate = true)
    {
        show(BaseVC::make());
        const double width = UI::Screen::main().width();
        // The panel covers the right five sixths of the screen: at a screen width of 360 it starts
        // at 60 and is 300 wide.
        panel = GameClassifyView::make(Gfx::Rect { width / 6, 0, width * 5 / 6, UI::Screen::main().height() });
        // Selection, type, genres and delegate are all in place before the panel joins the view
        // tree and the loop settles, so the checks see a panel laid out from the full set of
        // values.
        panel->setSelectedIndex(selectedIndex);
        panel->setGameType(gameType);
        panel->setGenreAry(std::move(genres));
        if (withDelegate)
            panel->setDelegate(delegate);
        navigation->view()->addSubview(panel);
        settle();
        return panel;
    }
    // Returns whether the driver could tap the button, not whether the tap had an effect. The
    // clock moves on 0.3 before settling, so callers read the state after that time has passed.
    bool tap(const std::shared_ptr<UI::Button>& button)
    {
        bool tapped = driver->tap(button);
        driver->advance(0.3);
        settle();
        return tapped;
    }
    // Title, background and border must all carry the highlight colours; a button that was only
    // partly restyled counts as not selected.
    static bool selectedChoice(const UI::Button& button)
    {
        return button.currentTitleColor() == Gfx::Color::rgb(0x288DFF) && button.backgroundColor() == Gfx::Color::rgb(0xF3F9FF)
            && button.layer().borderColor() == Gfx::Color::rgb(0x288DFF);
    }
    // Zone buttons have a highlight of their own, white on solid blue, so the check for sort and
    // genre buttons does not fit them.
    static bool selectedZone(const UI::Button& button)
    {
        return button.currentTitleColor() == Gfx::Color::whiteColor() && button.backgroundColor() == Gfx::Color::rgb(0x288DFF);
    }
    // Walks the buttons in a fixed order, which lets one list serve both sets: hidden buttons drop
    // out and the rest already stand in the order of the fixed entries. All six buttons must
    // exist, since each is dereferenced.
    std::vector<std::string> shownSorts() const
    {
        std::vector<std::string> titles;
        for (const auto* button : { &panel->hotBtn, &panel->newBtn, &panel->mvBtn, &panel->zkSortBtn, &panel->gmBtn, &panel->actBtn }) {
            if (!(*button)->isHidden())
                titles.push_back((*button)->currentTitle().utf8());
        }
        return titles;
    }
    // Returns a list and not a single title, so two buttons highlighted at once, or none, fail a
    // comparison instead of going unnoticed.
    std::vector<std::string> highlightedSorts() const
    {
        std::vector<std::string> titles;
        for (const auto* button : { &panel->hotBtn, &panel->newBtn, &panel->mvBtn, &panel->zkSortBtn, &panel->gmBtn, &panel->actBtn }) {
            if (selectedChoice(**button))
                titles.push_back((*button)->currentTitle().utf8());
        }
        return titles;
    }
    // Slots count from 1: slot 1 starts at 20 and slot 4 at 20 plus three button widths and three
    // gaps. It reads the open panel's own sizes, so a panel must exist.
    double slotX(int slot) const { return 20 + (slot - 1) * (panel->btnw + panel->distance); }

    std::shared_ptr<RecordingClassifyDelegate> delegate { std::make_shared<RecordingClassifyDelegate>() };
    std::shared_ptr<GameClassifyView> panel;
};

TEST_F(ClassifyPanel, ZonesByTheHomeCodesSortButtonsByTypeAndTheHighlightBySelection)
{
    // One row is a full setup with its expected outcome. The codes decide which zone buttons exist
    // and where, the type decides the sort buttons, and the selected index is a genre id, not a
    // position.
    struct Case {
        const char* codes;
        int gameType;
        int selectedIndex;
        int btSlot, zkSlot, h5Slot; // 0: no button
        std::vector<std::string> sorts;
        std::vector<std::string> highlighted;
    };
    // In the third row code "2" is absent, so the discount zone has no button and H5 takes slot 2
    // instead of leaving a gap.
    const Case cases[] = {
        { R"(["1234","1","2","3","5"])", 1, -5, 1, 2, 3, { "热门", "新游", "满V", "GM" }, { "热门" } },
        { R"(["1234","1","2","3","5"])", 2, -1, 1, 2, 3, { "热门", "新游", "折扣", "有活动" }, { "有活动" } },
        { R"(["1234","1","3","5"])", 1, -6, 1, 0, 2, { "热门", "新游", "满V", "GM" }, { "GM" } },
        // A sort id of the other type and a genre id highlight no sort button.
        { R"(["1234","1","2","3","5"])", 3, -3, 1, 2, 3, { "热门", "新游", "折扣", "有活动" }, {} },
        // The recommend code second: BT and discount share slot 1; discount and H5 move right.
        { R"(["1","1234","2","3"])", 2, 11, 1, 2, 3, { "热门", "新游", "折扣", "有活动" }, {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.codes) + " type " + std::to_string(test.gameType));
        useCodes(test.codes);
        open(test.gameType, test.selectedIndex, panelGenres(test.gameType));
        // Points at the panel's own members, so a zone without a button can be checked as an empty
        // pointer.
        const std::shared_ptr<UI::Button>* zones[] = { &panel->btBtn, &panel->zkBtn, &panel->h5Btn };
        const int slots[] = { test.btSlot, test.zkSlot, test.h5Slot };
        const char* titles[] = { "精彩福利", "暴力折扣", "H5游戏" };
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(titles[i]);
            if (!slots[i]) {
                EXPECT_FALSE(*zones[i]);
                continue;
            }
            ASSERT_TRUE(*zones[i]);
            EXPECT_EQ((*zones[i])->currentTitle().utf8(), titles[i]);
            EXPECT_DOUBLE_EQ((*zones[i])->frame().x(), slotX(slots[i]));
            // Tags start at 100 while types start at 1: the middle zone has tag 101 and is
            // highlighted when the type is 2.
            EXPECT_EQ((*zones[i])->tag(), 100 + i);
            EXPECT_EQ(selectedZone(**zones[i]), test.gameType == i + 1);
        }
        EXPECT_EQ(shownSorts(), test.sorts);
        EXPECT_EQ(highlightedSorts(), test.highlighted);
        EXPECT_EQ(panel->type, test.gameType);
        // A genre id highlights its genre button.
        EXPECT_EQ(selectedChoice(*panel->wayBtnAry.at(0)), test.selectedIndex == 11);
    }
}

// Checks the layout arithmetic with enough gameplay genres to force a second row, then again with
// none.
TEST_F(ClassifyPanel, GenresFallIntoTheirGroupsFourToARowUnderTheirTitles)
{
    useCodes(R"(["1234","1","2","3","5"])");
    Genres genres = fixedGenres(1);
    for (int i = 0; i < 5; ++i)
        genres.push_back(GenreModel::make(Fnd::Str(std::to_string(30 + i)), Fnd::Str("玩法" + std::to_string(i)), 1));
    // Type 0 lands in the type and theme group, just as type 2 does in the shared list; type 1
    // marks a gameplay genre.
    genres.push_back(GenreModel::make(Fnd::Str("40"), Fnd::Str("题材"), 0));
    open(1, -5, genres);
    const double statusBar = UI::Screen::main().statusBarHeight();
    // These sizes are asserted, not just expected, because the lines below index into the lists.
    ASSERT_EQ(panel->wayBtnAry.size(), 5u);
    ASSERT_EQ(panel->typeBtnAry.size(), 1u);
    ASSERT_EQ(panel->sectionTitles.size(), 4u);
    ASSERT_EQ(panel->dividers.size(), 3u);
    // The 40 taken off covers the left margin of 20, the three gaps and what remains on the right.
    // A panel 300 wide gets buttons of 65.
    EXPECT_DOUBLE_EQ(panel->btnw, (panel->frame().width() - 40) / 4);
    EXPECT_DOUBLE_EQ(panel->sectionTitles[0]->frame().y(), statusBar);
    EXPECT_DOUBLE_EQ(panel->hotBtn->frame().y(), panel->sectionTitles[1]->frame().maxY() + 10);
    EXPECT_DOUBLE_EQ(panel->gmBtn->frame().x(), slotX(4));
    const double wayTitleBottom = panel->sectionTitles[2]->frame().maxY();
    EXPECT_EQ(panel->sectionTitles[2]->text().utf8(), "游戏玩法");
    // Gameplay tags are 10000 plus the place in the group, so the fifth button has 10004. Type and
    // theme buttons count from 100000 in the same way.
    EXPECT_EQ(panel->wayBtnAry[4]->tag(), 10004);
    EXPECT_DOUBLE_EQ(panel->wayBtnAry[4]->frame().x(), 20);
    // The fifth button opens the second row: 14 below the title, then one button height of 35 and
    // a row gap of 8, 57 in all. Its x is back at the left margin.
    EXPECT_DOUBLE_EQ(panel->wayBtnAry[4]->frame().y(), wayTitleBottom + 14 + 35 + 8);
    EXPECT_DOUBLE_EQ(panel->dividers[2]->frame().y(), panel->wayBtnAry[4]->frame().maxY() + 11);
    EXPECT_EQ(panel->sectionTitles[3]->text().utf8(), "类型&题材");
    EXPECT_DOUBLE_EQ(panel->typeBtnAry[0]->frame().y(), panel->sectionTitles[3]->frame().maxY() + 14);
    EXPECT_EQ(panel->typeBtnAry[0]->tag(), 100000);
    EXPECT_DOUBLE_EQ(panel->mainScroll->contentSize().height, panel->dividers[2]->frame().y() + wayTitleBottom + 10 + 35);

    // Only the four fixed entries: both titles, no genre buttons; divider 3 11 under the gameplay title.
    open(1, -5, fixedGenres(1));
    EXPECT_TRUE(panel->wayBtnAry.empty());
    EXPECT_TRUE(panel->typeBtnAry.empty());
    ASSERT_EQ(panel->sectionTitles.size(), 4u);
    EXPECT_DOUBLE_EQ(panel->dividers[2]->frame().y(), panel->sectionTitles[2]->frame().maxY() + 11);
    EXPECT_DOUBLE_EQ(panel->sectionTitles[3]->frame().y(), panel->dividers[2]->frame().maxY() + 14);
    EXPECT_DOUBLE_EQ(panel->mainScroll->contentSize().height, panel->dividers[2]->frame().y());
    EXPECT_EQ(panel->backAry.size(), 4u);
}

// Takes one pick from each group in turn, so every step also has to clear the highlight left by a
// different group.
TEST_F(ClassifyPanel, AGenrePickReportsItsPlaceInTheListAndClearsTheOtherHighlights)
{
    useCodes(R"(["1234","1","2","3","5"])");
    open(1, -6, panelGenres(1));
    // Confirms the starting highlight; without it, the later check that "GM" is no longer selected
    // could pass on a button that never was.
    ASSERT_TRUE(selectedChoice(*panel->gmBtn));
    ASSERT_EQ(panel->wayBtnAry.size(), 2u);
    EXPECT_EQ(panel->wayBtnAry[1]->currentTitle().utf8(), "卡牌");
    ASSERT_TRUE(tap(panel->wayBtnAry[1]));
    ASSERT_EQ(delegate->reports.size(), 1u);
    // Four fixed entries come before the gameplay group, so its second button is 4 + 1 = 5. The
    // list position is reported, not the place within the group.
    EXPECT_EQ(delegate->reports[0].clickIndex, 5);
    EXPECT_EQ(delegate->reports[0].type, 1);
    EXPECT_EQ(delegate->reports[0].ids, (std::vector<std::string> { "-5", "-4", "-3", "-6", "11", "12", "21" }));
    EXPECT_FALSE(selectedChoice(*panel->gmBtn));
    EXPECT_TRUE(selectedChoice(*panel->wayBtnAry[1]));
    EXPECT_FALSE(selectedChoice(*panel->wayBtnAry[0]));

    ASSERT_TRUE(tap(panel->typeBtnAry[0]));
    ASSERT_EQ(delegate->reports.size(), 2u);
    // Four fixed entries plus two gameplay genres put the first type and theme button at 6.
    EXPECT_EQ(delegate->reports[1].clickIndex, 6);
    EXPECT_FALSE(selectedChoice(*panel->wayBtnAry[1]));
    EXPECT_TRUE(selectedChoice(*panel->typeBtnAry[0]));

    ASSERT_TRUE(tap(panel->newBtn));
    ASSERT_EQ(delegate->reports.size(), 3u);
    EXPECT_EQ(delegate->reports[2].clickIndex, 1);
    EXPECT_FALSE(selectedChoice(*panel->typeBtnAry[0]));
    EXPECT_EQ(highlightedSorts(), std::vector<std::string> { "新游" });
}

// The fixed entries differ between type 1 and the other two, so crossing that border must replace
// the third and fourth while the server's genres stay behind them.
TEST_F(ClassifyPanel, AZoneTapSwapsTheFixedEntriesAndTheNextPickReportsThem)
{
    useCodes(R"(["1234","1","2","3","5"])");
    struct Case {
        int openedFor;
        int zoneTag;
        const char* sort;
        std::vector<std::string> ids;
        // The type follows from the tapped zone, tag minus 99: tag 101 gives 2.
        int type;
    };
    const Case cases[] = {
        { 1, 101, "有活动", { "-5", "-4", "-2", "-1", "11", "12", "21" }, 2 },
        { 1, 102, "折扣", { "-5", "-4", "-2", "-1", "11", "12", "21" }, 3 },
        { 2, 100, "GM", { "-5", "-4", "-3", "-6", "11", "12", "21" }, 1 },
        // Between discount and H5 the entries stay.
        { 2, 102, "有活动", { "-5", "-4", "-2", "-1", "11", "12", "21" }, 3 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.openedFor) + " -> " + std::to_string(test.zoneTag));
        // The recorder is shared by all rows, so old reports must go before the counts below mean
        // anything.
        delegate->reports.clear();
        open(test.openedFor, -5, panelGenres(test.openedFor));
        // Found by tag within the scroll view, so the row needs just a number. A missing view or
        // one that is no button gives null and stops the test here.
        auto zone = std::dynamic_pointer_cast<UI::Button>(panel->mainScroll->viewWithTag(test.zoneTag));
        ASSERT_TRUE(zone);
        ASSERT_TRUE(tap(zone));
        EXPECT_TRUE(delegate->reports.empty()) << "a zone tap reports nothing";
        EXPECT_TRUE(selectedZone(*zone));
        // The panel was opened with "热门" selected, so an empty list shows that the zone tap
        // dropped that highlight.
        EXPECT_TRUE(highlightedSorts().empty());
        ASSERT_TRUE(driver->tapText(test.sort));
        settle();
        ASSERT_EQ(delegate->reports.size(), 1u);
        EXPECT_EQ(delegate->reports[0].ids, test.ids);
        EXPECT_EQ(delegate->reports[0].type, test.type);
        // The comparison counts as 1 or 0: "折扣" sits third and gives 3 - 1 = 2, while "有活动" and
        // "GM" sit fourth and give 3.
        EXPECT_EQ(delegate->reports[0].clickIndex, 3 - (std::string(test.sort) == "折扣"));
    }
}

TEST_F(ClassifyPanel, ShortListsAndMissingDelegatesChangeOnlyThePanel)
{
    useCodes(R"(["1234","1","2","3","5"])");
    // An empty list (the genres never arrived): a zone tap does nothing, a pick reports nothing.
    open(1, -5, {});
    // The tap itself succeeds; it is the type and the highlighted zone that must stay as they
    // were.
    ASSERT_TRUE(tap(panel->zkBtn));
    EXPECT_EQ(panel->type, 1);
    EXPECT_TRUE(selectedZone(*panel->btBtn));
    ASSERT_TRUE(tap(panel->gmBtn));
    // The highlight moves even though there is no entry to report, so highlighting does not depend
    // on the list.
    EXPECT_TRUE(selectedChoice(*panel->gmBtn));
    EXPECT_TRUE(delegate->reports.empty());

    // Two entries: "新游" is in the list, "GM" is past it.
    open(1, -5, { fixedGenres(1)[0], fixedGenres(1)[1] });
    // "GM" stands for position 3, past the end of a list of two, so the pick must be dropped
    // instead of reading beyond it.
    ASSERT_TRUE(tap(panel->gmBtn));
    EXPECT_TRUE(delegate->reports.empty());
    ASSERT_TRUE(tap(panel->newBtn));
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_EQ(delegate->reports[0].clickIndex, 1);

    // No delegate, or one that has gone: highlights only.
    delegate->reports.clear();
    open(1, -5, panelGenres(1), false);
    ASSERT_TRUE(tap(panel->wayBtnAry[0]));
    EXPECT_TRUE(selectedChoice(*panel->wayBtnAry[0]));
    auto gone = std::make_shared<RecordingClassifyDelegate>();
    panel->setDelegate(gone);
    // Drops the test's own reference before the tap, so the panel has to cope with a delegate that
    // no longer exists and still move its highlight.
    gone.reset();
    ASSERT_TRUE(tap(panel->hotBtn));
    EXPECT_TRUE(selectedChoice(*panel->hotBtn));
    EXPECT_TRUE(delegate->reports.empty());
}

// The footer of the recommend page's list.
TEST_F(ClassifyPanel, TheGenreFooterIsEightyTallerThanItsNoteOnEveryWidth)
{
    auto& profile = Fnd::Environment::current().get<Fnd::DeviceProfile>();
    for (double width : { 320.0, 375.0, 414.0 }) {
        SCOPED_TRACE(width);
        // The screen is changed before the footer is built, so the footer is created under the
        // width being tested.
        profile.setScreen(width, 812, 2);
        auto footer = GenreView::initWithFrame({ 0, 0, width, 80 }, Json::array(), 1);
        const double noteHeight = footer->setGenreViewHeight();
        // The measuring call comes first, as its result sets the final height. The extra 80 is 60
        // above the note and 20 below it.
        footer->setFrame({ 0, 0, width, noteHeight + 80 });
        ASSERT_TRUE(footer->noteLab);
        EXPECT_GT(noteHeight, 24) << "the advisory runs over several lines";
        EXPECT_DOUBLE_EQ(footer->noteLab->frame().y(), 60);
        EXPECT_DOUBLE_EQ(footer->noteLab->frame().width(), width - 40);
        EXPECT_DOUBLE_EQ(footer->noteLab->frame().height(), noteHeight);
        // Asks the label how tall its text would be with no height limit; equality means the note
        // is neither cut off nor padded.
        EXPECT_DOUBLE_EQ(
            footer->noteLab->sizeThatFits({ width - 40, std::numeric_limits<double>::max() }).height, noteHeight);
        EXPECT_EQ(footer->bandView->frame(), (Gfx::Rect { 0, 0, width, noteHeight + 80 }));
        EXPECT_EQ(footer->headingLab->text().utf8(), "我是有底线的");
        EXPECT_EQ(footer->headingLab->frame(), (Gfx::Rect { (width - 90) / 2, 25, 90, 12 }));
        // The line is 50 wide and ends where the heading begins; y 31 is the heading's middle, 25
        // plus half of 12. At a width of 320 the heading starts at 115 and the line at 65.
        EXPECT_EQ(footer->leftLine->frame(), (Gfx::Rect { (width - 90) / 2 - 50, 31, 50, 1 }));
        // Searching backwards from position 0 can match at the very start or not at all, which
        // makes this a prefix test.
        EXPECT_EQ(footer->noteLab->text().utf8().rfind("游戏适合18岁以上的用户使用。", 0), 0u);
    }
}

TEST_F(ClassifyPanel, TheGenreFooterKeepsTheTypesGenresAndReportsAButtonsGenre)
{
    // The genre's type arrives as a string, as does its id.
    Json server = Json::parse(R"([{"genre_id":"11","genre_name":"角色扮演","type":"1"}])");
    auto names = [](const GenreView& view) {
        std::vector<std::string> list;
        for (const auto& genre : view.genreAry)
            list.push_back(genre->genre_id.utf8() + ":" + genre->genre_name.utf8());
        return list;
    };
    EXPECT_EQ(names(*GenreView::initWithFrame({ 0, 0, 375, 80 }, server, 1)),
        (std::vector<std::string> { "-5:热门", "-4:新游", "-3:满V", "-6:GM", "11:角色扮演" }));
    auto footer = GenreView::initWithFrame({ 0, 0, 375, 80 }, server, 2);
    EXPECT_EQ(names(*footer), (std::vector<std::string> { "-5:热门", "-4:新游", "-2:折扣", "-1:有活动", "11:角色扮演" }));

    std::vector<std::string> clicked;
    // Tag 10002 means position 2, which in the type 2 list is "-2:折扣".
    auto button = footer->createBtn1("折扣", 10002);
    footer->btnClick(*button); // no block set: nothing
    footer->to_gameCenter();
    footer->setClassifyClick([&](const std::shared_ptr<GenreModel>& genre, std::int32_t position) {
        clicked.push_back(genre->genre_id.utf8() + "@" + std::to_string(position));
    });
    int centre = 0;
    footer->setToGameCenter([&] { ++centre; });
    // Goes through the control's event, unlike the direct calls around it, so it also proves that
    // the created button is wired to its handler.
    button->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    // The list has five entries, so valid tags run from 10000 to 10004. These three fall just
    // below, just above and far beyond that range, and must not reach the block.
    for (std::int64_t tag : { 9999, 10005, 20000 }) {
        button->setTag(tag);
        footer->btnClick(*button);
    }
    footer->to_gameCenter();
    EXPECT_EQ(clicked, std::vector<std::string> { "-2@2" });
    // The call made before the block was set left no trace; the one after it counts once.
    EXPECT_EQ(centre, 1);
    EXPECT_EQ(button->layer().borderColor(), Gfx::Color::rgb(0xEEEEEE));
}

TEST_F(ClassifyPanel, TheArrowButtonCentresItsArrowAndRunsItsBlockWhenSet)
{
    show(BaseVC::make());
    for (double height : { 40.0, 90.0 }) {
        auto arrow = ClassifyButton::make(Gfx::Rect { 100, 200, 60, height });
        navigation->topViewController()->view()->addSubview(arrow);
        settle();
        arrow->layoutIfNeeded();
        // The arrow is centred across the width, (60 - 30) / 2 = 15, but stays 5 from the top at
        // both heights; at 90 a vertically centred arrow would sit at 30.
        EXPECT_EQ(arrow->imageView()->frame(), (Gfx::Rect { 15, 5, 30, 30 })) << height;
        EXPECT_EQ(arrow->currentImage(), UI::Image::named("qoa_h5_classifyGame"));
        EXPECT_EQ(arrow->shadowView->frame(), (Gfx::Rect { 0, 0, 3, height }));
        EXPECT_EQ(arrow->backgroundColor(), Gfx::Color::whiteColor());

        ASSERT_TRUE(driver->tap(arrow)); // no block: nothing
        settle();
        int taps = 0;
        arrow->setArrowBtnClick([&] { ++taps; });
        ASSERT_TRUE(driver->tap(arrow));
        settle();
        EXPECT_EQ(taps, 1);
        // The block refers to a counter local to this round, and the next button takes the same
        // place, so this one leaves the screen first.
        arrow->removeFromSuperview();
    }
}

}
