/*
 * Builds a scrolling filter panel of zones, sorts and two grids of server genres, and hands a pick
 * to its delegate. setGenreAry creates all the views, so the selected id and game type must be
 * known by then. genreAry stays as it was received, while backAry is the list to report, with
 * fixed entries suited to the chosen zone. A zone tap only prepares that list; a sort or genre tap
 * sets clickIndex, a position in backAry, and report sends both with the type.
 */
#include "catalogue/GameClassifyView.h"

#include "catalogue/ClassifyTypeSlots.h"
#include "catalogue/GameClassifyViewDelegate.h"
#include "screenparts/lists/GenreEntries.h"
#include "kernel/models/GenreModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

// The bases keep the groups of tags apart, and tag minus base gives the index back: 10001 is the
// second button of the first grid. Sort buttons carry small negative ids instead.
constexpr std::int64_t panelZoneTagBase = 100;
constexpr std::int64_t panelWayTagBase = 10000;
constexpr std::int64_t panelTypeTagBase = 100000;

// Null is accepted.
void panelZoneLook(UI::Button* button, bool selected)
{
    if (!button)
        return;
    button->setTitleColor(selected ? Gfx::Color::whiteColor() : ToolClass::colorWithHex(0x333333));
    button->setBackgroundColor(ToolClass::colorWithHex(selected ? 0x288DFF : 0xF2F2F2));
}

void panelChoiceLook(UI::Button* button, bool selected)
{
    if (!button)
        return;
    button->setTitleColor(ToolClass::colorWithHex(selected ? 0x288DFF : 0x333333));
    button->setBackgroundColor(ToolClass::colorWithHex(selected ? 0xF3F9FF : 0xF2F2F2));
    button->layer().setBorderColor(ToolClass::colorWithHex(selected ? 0x288DFF : 0xF2F2F2));
}

// Restyles a whole grid at once, mostly to clear it before another choice is marked.
void panelChoiceLook(const std::vector<std::shared_ptr<UI::Button>>& buttons, bool selected)
{
    for (const auto& button : buttons)
        panelChoiceLook(button.get(), selected);
}

}

std::shared_ptr<GameClassifyView> GameClassifyView::make(const Gfx::Rect& frame)
{
    auto view = UI::alloc<GameClassifyView>();
    view->initWithFrame(frame);
    return view;
}

void GameClassifyView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::whiteColor());
    clickIndex = 0;
}

// The two start equal but part later: gameType remains the type the panel was opened with, while
// type follows the zone taps and is the one reported.
void GameClassifyView::setGameType(std::int32_t value)
{
    gameType = value;
    type = value;
}

// Call it once for a panel, after setSelectedIndex and setGameType: initSubview adds a new scroll
// view on each run and reads both values while building.
void GameClassifyView::setGenreAry(std::vector<std::shared_ptr<GenreModel>> genres)
{
    genreAry = std::move(genres);
    initSubview();
}

// Uses the title as given, so the caller converts it, whereas createBtn1 converts its own. Both
// leave the origin at 0, 0 for the caller to set, and need btnw to be computed.
std::shared_ptr<UI::Button> GameClassifyView::createBtn(const std::string& title, std::int64_t tag)
{
    auto button = UI::Button::make(Gfx::Rect { 0, 0, btnw, 28 });
    button->setTitle(Fnd::Str(title));
    button->titleLabel()->setFont(Gfx::Font::system(14));
    button->setTag(tag);
    button->layer().setCornerRadius(14);
    button->setClipsToBounds(true);
    panelZoneLook(button.get(), false);
    return button;
}

std::shared_ptr<UI::Button> GameClassifyView::createBtn1(const std::string& title, std::int64_t tag)
{
    auto button = UI::Button::make(Gfx::Rect { 0, 0, btnw, btnh });
    button->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(title))));
    button->titleLabel()->setFont(Gfx::Font::system(14));
    button->setTag(tag);
    button->layer().setBorderWidth(1);
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    panelChoiceLook(button.get(), false);
    return button;
}

std::shared_ptr<UI::Label> GameClassifyView::addTitle(const std::string& title, double y)
{
    auto label = UI::Label::make(Gfx::Rect { 20, y, 100, 30 });
    label->setFont(Gfx::Font::boldSystem(15));
    label->setTextColor(ToolClass::colorWithHex(0x232323));
    label->setText(Fnd::Str(title));
    mainScroll->addSubview(label);
    sectionTitles.push_back(label);
    return label;
}

std::shared_ptr<UI::View> GameClassifyView::addDivider(double y)
{
    auto line = UI::View::make(Gfx::Rect { 20, y, bounds().width() - 40, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    mainScroll->addSubview(line);
    dividers.push_back(line);
    return line;
}

void GameClassifyView::initSubview()
{
    const double w = bounds().width();
    const double statusBar = UI::Screen::main().statusBarHeight();
    std::weak_ptr<GameClassifyView> weak = sharedAs<GameClassifyView>();
    // Wraps a member function as a button action. The panel is held weakly, since it owns the
    // buttons that own these callbacks, and the sender is cast back to the button the handler
    // expects.
    auto bind = [weak](void (GameClassifyView::*action)(UI::Button&)) {
        return [weak, action](UI::Control& sender, UI::Event*) {
            auto self = weak.lock();
            auto* button = dynamic_cast<UI::Button*>(&sender);
            if (self && button)
                ((*self).*action)(*button);
        };
    };

    mainScroll = UI::ScrollView::make(bounds());
    addSubview(mainScroll);
    // Set before the first button is made, because the create methods and the layout below read
    // these sizes.
    btnw = (w - 40) / 4;
    btnh = 35;
    distance = 8;

    // Zones.
    auto zoneTitle = addTitle(DetailTexts::search(27), statusBar);
    const double zoneY = zoneTitle->frame().maxY() + 10;
    const auto slots = ClassifyTypeSlots::slots();
    const char* zoneNames[] = { "精彩福利", "暴力折扣", "H5游戏" };
    std::shared_ptr<UI::Button>* zoneSlots[] = { &btBtn, &zkBtn, &h5Btn };
    for (std::size_t i = 0; i < 3; ++i) {
        if (slots[i] < 1)
            continue;
        auto button = createBtn(ZMChineseConvert::languageAutoConvert(Fnd::Str(zoneNames[i])), panelZoneTagBase + static_cast<std::int64_t>(i));
        // Slots count from 1. In a panel 300 wide btnw is 65, so slot 1 starts at 20 and slot 2 at
        // 20 + 65 + 8 = 93.
        button->setFrame(Gfx::Rect { 20 + (slots[i] - 1) * (btnw + distance), zoneY, btnw, 28 });
        button->addAction(bind(&GameClassifyView::zqBtnClick), UI::ControlEventTouchUpInside);
        panelZoneLook(button.get(), gameType == static_cast<std::int32_t>(i) + 1);
        mainScroll->addSubview(button);
        *zoneSlots[i] = button;
    }

    // Sorts.
    auto divider1 = addDivider(zoneY + 28 + 10);
    auto sortTitle = addTitle(DetailTexts::search(28), divider1->frame().maxY() + 10);
    const double sortY = sortTitle->frame().maxY() + 10;
    auto sortButton = [&](std::string title, std::int64_t tag, double x) {
        auto button = createBtn1(title, tag);
        button->setFrame(Gfx::Rect { x, sortY, btnw, btnh });
        button->addAction(bind(&GameClassifyView::sortBtnClick), UI::ControlEventTouchUpInside);
        mainScroll->addSubview(button);
        return button;
    };
    hotBtn = sortButton(DetailTexts::search(19), -5, 20);
    newBtn = sortButton(DetailTexts::search(20), -4, hotBtn->frame().maxX() + distance);
    // mvBtn and zkSortBtn take the same third place, and gmBtn and actBtn the same fourth.
    // showSortButtonsOf leaves just one of each pair visible.
    mvBtn = sortButton(DetailTexts::search(21), -3, newBtn->frame().maxX() + distance);
    zkSortBtn = sortButton(DetailTexts::search(22), -2, newBtn->frame().maxX() + distance);
    gmBtn = sortButton("GM", -6, mvBtn->frame().maxX() + distance);
    actBtn = sortButton(DetailTexts::search(23), -1, zkSortBtn->frame().maxX() + distance);
    showSortButtonsOf(gameType);
    for (UI::Button* button : sortButtons()) {
        // The tag is the id of the entry, so it can be compared with the selection directly.
        // Hidden buttons are passed over because their ids belong to the other kind of zone.
        if (!button->isHidden() && button->tag() == selectedIndex)
            panelChoiceLook(button, true);
    }

    // Server genres.
    wayAry.clear();
    typeAry.clear();
    // Starts at 4 because the first four places hold the fixed entries, which the sort buttons
    // stand for. Null entries are left out here, so addGenreGrid can dereference without a test.
    for (std::size_t i = 4; i < genreAry.size(); ++i) {
        if (!genreAry[i])
            continue;
        (genreAry[i]->type == 1 ? wayAry : typeAry).push_back(genreAry[i]);
    }
    auto divider2 = addDivider(hotBtn->frame().maxY() + 10);
    auto wayTitle = addTitle(DetailTexts::search(29), divider2->frame().maxY() + 10);
    // For an empty group this is the bottom of the title, so the next section moves up.
    double wayBottom = addGenreGrid(wayAry, wayTitle->frame().maxY(), panelWayTagBase, wayBtnAry, &GameClassifyView::wayBtnClick);
    auto divider3 = addDivider(wayBottom + 11);
    auto typeTitle = addTitle(DetailTexts::search(30), divider3->frame().maxY() + 14);
    addGenreGrid(typeAry, typeTitle->frame().maxY(), panelTypeTagBase, typeBtnAry, &GameClassifyView::typeBtnClick);

    // The whole list, not the two groups, because clickIndex counts positions in it.
    backAry = genreAry;

    double height = divider3->frame().y();
    if (!typeAry.empty()) {
        // Rounds up to full rows: 5 genres give (5 + 3) / 4 = 2, which take 35 + 8 + 35 = 78.
        const double rows = static_cast<double>((typeAry.size() + 3) / 4);
        height += wayTitle->frame().maxY() + 10 + (rows - 1) * (btnh + distance) + btnh;
    }
    mainScroll->setContentSize(Gfx::Size { w, height });
}

// Places the buttons four to a row and returns the bottom of the last one, or titleBottom if there
// are none. The list of buttons, the genres and the tags keep the same order, which pickGenre
// relies on.
double GameClassifyView::addGenreGrid(const std::vector<std::shared_ptr<GenreModel>>& genres, double titleBottom,
    std::int64_t tagBase, std::vector<std::shared_ptr<UI::Button>>& buttons, void (GameClassifyView::*action)(UI::Button&))
{
    std::weak_ptr<GameClassifyView> weak = sharedAs<GameClassifyView>();
    buttons.clear();
    double bottom = titleBottom;
    for (std::size_t i = 0; i < genres.size(); ++i) {
        const GenreModel& genre = *genres[i];
        auto button = createBtn1(genre.genre_name.utf8(), tagBase + static_cast<std::int64_t>(i));
        const double column = static_cast<double>(i % 4);
        const double row = static_cast<double>(i / 4);
        // The sixth genre has i = 5, so column 1 and row 1: in a panel 300 wide it stands at x 93,
        // and 14 + 43 = 57 below the title.
        button->setFrame(Gfx::Rect { 20 + column * (btnw + distance), titleBottom + 14 + row * (btnh + distance), btnw, btnh });
        button->addAction(
            [weak, action](UI::Control& sender, UI::Event*) {
                auto self = weak.lock();
                if (auto* pressed = dynamic_cast<UI::Button*>(&sender); self && pressed)
                    ((*self).*action)(*pressed);
            },
            UI::ControlEventTouchUpInside);
        if (GenreEntries::idValue(genre) == selectedIndex)
            panelChoiceLook(button.get(), true);
        mainScroll->addSubview(button);
        buttons.push_back(button);
        bottom = button->frame().maxY();
    }
    return bottom;
}

// Leaves out zones without a slot, whose members are null. The pointers are borrowed from the
// members and are meant for use at once.
std::vector<UI::Button*> GameClassifyView::zoneButtons() const
{
    std::vector<UI::Button*> buttons;
    for (const auto* button : { &btBtn, &zkBtn, &h5Btn }) {
        if (*button)
            buttons.push_back(button->get());
    }
    return buttons;
}

// Includes the hidden buttons too, so that clearing the looks leaves no old mark on a pair that is
// shown again later.
std::vector<UI::Button*> GameClassifyView::sortButtons() const
{
    std::vector<UI::Button*> buttons;
    for (const auto* button : { &hotBtn, &newBtn, &mvBtn, &gmBtn, &zkSortBtn, &actBtn }) {
        if (*button)
            buttons.push_back(button->get());
    }
    return buttons;
}

// Dereferences all four buttons without a test, so it may run only after initSubview has made
// them.
void GameClassifyView::showSortButtonsOf(std::int32_t zoneType)
{
    const bool bt = zoneType == 1;
    mvBtn->setHidden(!bt);
    gmBtn->setHidden(!bt);
    zkSortBtn->setHidden(bt);
    actBtn->setHidden(bt);
}

void GameClassifyView::zqBtnClick(UI::Button& button)
{
    // With fewer than four entries the fixed ones are not complete, so the tap is dropped before
    // anything changes.
    if (genreAry.size() < 4)
        return;
    // Each tap starts again from the received list, so changes made for a zone tapped earlier do
    // not carry over.
    backAry = genreAry;
    for (UI::Button* zone : zoneButtons())
        panelZoneLook(zone, zone == &button);
    const std::int32_t zone = static_cast<std::int32_t>(button.tag() - panelZoneTagBase) + 1;
    if (zone < 1 || zone > 3)
        return;
    showSortButtonsOf(zone);
    type = zone;
    // Compares with gameType, not type, because backAry has just been reset to entries made for
    // gameType. Opened with type 2, a tap on zone 1 exchanges them; a following tap on zone 3
    // finds the reset list already right.
    if ((zone == 1) != (gameType == 1))
        GenreEntries::useTypeEntries(backAry, zone);
    // The former choice belonged to the former zone, so its mark is cleared. Nothing is reported
    // until a sort or genre is tapped.
    panelChoiceLook(wayBtnAry, false);
    panelChoiceLook(typeBtnAry, false);
    for (UI::Button* sort : sortButtons())
        panelChoiceLook(sort, false);
}

void GameClassifyView::sortBtnClick(UI::Button& button)
{
    panelChoiceLook(wayBtnAry, false);
    panelChoiceLook(typeBtnAry, false);
    for (UI::Button* sort : sortButtons())
        panelChoiceLook(sort, sort == &button);
    // Turns the id into a position among the fixed entries. -3 and -2 share position 2, and -1 and
    // -6 share 3, because backAry holds only the set of the chosen zone; the order must match that
    // of GenreEntries.
    switch (button.tag()) {
    case -5:
        clickIndex = 0;
        break;
    case -4:
        clickIndex = 1;
        break;
    case -3:
    case -2:
        clickIndex = 2;
        break;
    case -1:
    case -6:
        clickIndex = 3;
        break;
    default:
        break;
    }
    report();
}

// Serves both grids: picked is the one tapped, others the one to clear, and genres must be the
// group picked was built from.
void GameClassifyView::pickGenre(UI::Button& button, std::int64_t tagBase, const std::vector<std::shared_ptr<GenreModel>>& genres,
    std::vector<std::shared_ptr<UI::Button>>& picked, std::vector<std::shared_ptr<UI::Button>>& others)
{
    for (UI::Button* sort : sortButtons())
        panelChoiceLook(sort, false);
    panelChoiceLook(others, false);
    for (const auto& genreButton : picked)
        panelChoiceLook(genreButton.get(), genreButton.get() == &button);
    const std::int64_t position = button.tag() - tagBase;
    if (position >= 0 && static_cast<std::size_t>(position) < genres.size()) {
        // Looked up by id because the index in a group differs from that in the list: if the first
        // genre of typeAry is the seventh entry of backAry, tag 100000 gives position 0 and
        // clickIndex 6.
        const Fnd::Str& id = genres[static_cast<std::size_t>(position)]->genre_id;
        for (std::size_t i = 0; i < backAry.size(); ++i) {
            if (backAry[i] && backAry[i]->genre_id == id)
                clickIndex = static_cast<std::int32_t>(i);
        }
    }
    report();
}

void GameClassifyView::wayBtnClick(UI::Button& button)
{
    pickGenre(button, panelWayTagBase, wayAry, wayBtnAry, typeBtnAry);
}

void GameClassifyView::typeBtnClick(UI::Button& button)
{
    pickGenre(button, panelTypeTagBase, typeAry, typeBtnAry, wayBtnAry);
}

void GameClassifyView::report()
{
    // A pick past the list it reports is not sent.
    if (clickIndex < 0 || static_cast<std::size_t>(clickIndex) >= backAry.size())
        return;
    // The delegate is held weakly, so a pick made after it is gone goes nowhere.
    if (auto target = delegate.lock())
        target->gameClassifyView_chooseType(backAry, type, clickIndex);
}
