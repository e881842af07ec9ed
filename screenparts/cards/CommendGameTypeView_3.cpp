/*
 * Shows a strip of discounted games under a title with a count-down, fed either by a reply
 * dictionary or by a module record. The form string decides where the games, title, end time and
 * list id are read from, so it is set together with its source before anything is taken from them.
 * Creation takes the games, then builds the views; an update swaps the source, takes the games
 * again and reloads the strip. A repeating timer rewrites the count-down from the stored end time.
 * Taps on a game travel from the cell to this view and on to the host, while the link jumps
 * straight to the collection page.
 */
#include "screenparts/cards/CommendGameTypeView_3.h"

#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/LimitTimeText.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/CommendGameTypeView_3_cell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text16.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr const char* kDiscountCellId = "cellId";

double limitFit(double designValue) { return UI::Screen::fitted(designValue); }

// The parts of a text split at every occurrence of a separator.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator)
{
    // Gives one part more than there are separators: "A(B" becomes "A" and "B", and a text without
    // the separator comes back whole as a single part. The separator must not be empty, or the
    // search would find it forever.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

}

std::shared_ptr<CommendGameTypeView_3> CommendGameTypeView_3::makeModule(bool hasData)
{
    auto view = UI::alloc<CommendGameTypeView_3>();
    // Has to be set before initWithFrame, which takes its height from it. The 180 are the gap of
    // 10 and the card of 170 laid out in build. The update methods do not work it out again.
    view->viewH = hasData ? static_cast<float>(limitFit(180)) : 0.0f;
    view->initWithFrame({ 0, 0, UI::Screen::main().width(), view->viewH });
    return view;
}

std::shared_ptr<CommendGameTypeView_3> CommendGameTypeView_3::makeWithGameData(const Fnd::Json& dict)
{
    auto view = makeModule(!dict.isNullOrMissing());
    view->m_stateStr = "old";
    // Anything but an object is replaced by an empty one, so the later look-ups by key start from
    // an object.
    view->m_willPlayGameData = dict.isObject() ? dict : Fnd::Json::object();
    // The games are taken before build hands the strip its data source, so the first count it asks
    // for is the real one.
    view->takeGames();
    view->build();
    return view;
}

std::shared_ptr<CommendGameTypeView_3> CommendGameTypeView_3::makeWithGameNewData(const std::shared_ptr<GameManage1234Model>& model)
{
    // A null model still builds all the views, but with height 0 and no games, so a later
    // updateNewDate has views to fill.
    auto view = makeModule(model != nullptr);
    view->m_stateStr = "new";
    view->m_manageModel = model;
    view->takeGames();
    view->build();
    return view;
}

void CommendGameTypeView_3::takeGames()
{
    // The updates call this too, so the old games go first. In the "new" form without a model the
    // list just stays empty.
    m_willPlayGameAry.clear();
    if (m_stateStr == "old") {
        for (const auto& item : m_willPlayGameData["game_items"].items())
            m_willPlayGameAry.push_back(GameModel::modelWithDict(item));
    } else if (m_manageModel) {
        for (std::size_t i = 0; i < m_manageModel->listCount(); ++i)
            m_willPlayGameAry.push_back(m_manageModel->listGameAt(i));
    }
}

void CommendGameTypeView_3::takeEndTime()
{
    // The "old" form's end is its first game's; without games there is none to show.
    if (m_stateStr == "old")
        m_endTime = m_willPlayGameData["game_items"][0]["flash_discount_endtime"].intValue();
    else
        m_endTime = m_manageModel ? Fnd::Json(m_manageModel->extend_endtime).intValue() : 0;
}

void CommendGameTypeView_3::build()
{
    double W = UI::Screen::main().width();
    setBackgroundColor(Gfx::Color::clear());

    std::weak_ptr<CommendGameTypeView_3> weakSelf = sharedAs<CommendGameTypeView_3>();
    // The run loop holds the repeating timer, so a strong reference here would keep the module
    // alive for good. When the module is gone the timer finds the weak reference empty and stops
    // itself.
    m_timer = Fnd::Timer::make(1, true, [weakSelf](Fnd::Timer& timer) {
        if (auto self = weakSelf.lock())
            self->timerRun();
        else
            timer.invalidate();
    });
    Fnd::RunLoop::main().addTimer(m_timer, Fnd::RunLoopMode::Common);
    takeEndTime();

    m_card = UI::View::make({ 0, limitFit(10), W, limitFit(170) });
    m_card->setBackgroundColor(Gfx::Color::whiteColor());
    m_card->layer().setCornerRadius(limitFit(10));
    m_card->setClipsToBounds(true);
    addSubview(m_card);

    // Added before the title so that it lies behind it: the bar covers 28 to 32 in design values,
    // the lowest part of the title's 12 to 32, and underlines the text.
    exclusiveActLineView = UI::View::make();
    exclusiveActLineView->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    m_card->addSubview(exclusiveActLineView);
    m_commendLimitedTitle = UI::Label::make();
    m_commendLimitedTitle->setFont(Gfx::Font::boldSystem(limitFit(18)));
    m_commendLimitedTitle->setTextColor(Gfx::Color::rgb(0x222222));
    m_card->addSubview(m_commendLimitedTitle);
    m_commendLimitedTitleTip = UI::Label::make();
    m_commendLimitedTitleTip->setFont(Gfx::Font::boldSystem(limitFit(12)));
    m_commendLimitedTitleTip->setTextColor(Gfx::Color::rgb(0x222222));
    m_card->addSubview(m_commendLimitedTitleTip);
    willPlayIcon = UI::ImageView::make();
    willPlayIcon->setImage(UI::Image::named("commendLimitedIcon"));
    m_card->addSubview(willPlayIcon);
    m_commendLimitedTime_1 = UI::Label::make();
    m_commendLimitedTime_1->setFont(Gfx::Font::boldSystem(limitFit(15)));
    m_commendLimitedTime_1->setTextColor(Gfx::Color::rgb(0xFF8811));
    // Sample text, overwritten by timerRun as soon as there is an end time to count to.
    m_commendLimitedTime_1->setText("9天23小时");
    m_card->addSubview(m_commendLimitedTime_1);
    // Must run before the strip is made, since the strip's top is taken from the icon: 14 + 16 +
    // 10 = 40 in design values, which with its height of 127 ends at 167 in the card of 170.
    layOutTitle();

    auto layout = UI::CollectionViewFlowLayout::make();
    layout->setScrollDirection(UI::CollectionViewScrollDirection::Horizontal);
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    m_willPlayCollectView = UI::CollectionView::make({ 0, willPlayIcon->frame().maxY() + limitFit(10), W, limitFit(127) }, layout);
    m_willPlayCollectView->setBackgroundColor(Gfx::Color::whiteColor());
    m_willPlayCollectView->setShowsHorizontalScrollIndicator(false);
    m_willPlayCollectView->setDecelerationRate(UI::ScrollView::DecelerationRateFast);
    m_willPlayCollectView->setPagingEnabled(false);
    m_willPlayCollectView->registerCellClass<CommendGameTypeView_3_cell>(kDiscountCellId);
    // The view owns the strip and is also its data source and delegate, so it hands itself over
    // weakly to avoid a cycle.
    m_willPlayCollectView->setDataSource(weakAs<CommendGameTypeView_3>());
    m_willPlayCollectView->setDelegate(weakAs<CommendGameTypeView_3>());
    m_card->addSubview(m_willPlayCollectView);

    // The button reaches down to 42 and the strip starts at 40, so it is added last to keep its
    // whole area tappable.
    m_moreBtn = UI::Button::make({ m_card->frame().width() - limitFit(70), limitFit(2), limitFit(70), limitFit(40) });
    m_moreBtn->setBackgroundColor(Gfx::Color::clear());
    m_moreBtn->titleLabel()->setFont(Gfx::Font::system(limitFit(14)));
    m_moreBtn->setTitleColor(Gfx::Color::rgb(0x666666));
    m_moreBtn->setTitle(Fnd::Str(ZMChineseConvert::languageAutoConvert("更多 >")));
    m_moreBtn->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->to_gameCollectDiscountZone();
    }, UI::ControlEventTouchUpInside);
    m_card->addSubview(m_moreBtn);

    // Writes the count-down at once instead of a second later with the first tick. It relies on
    // takeEndTime having run above.
    timerRun();
}

void CommendGameTypeView_3::layOutTitle()
{
    double W = UI::Screen::main().width();
    // The "old" form keeps this fixed title and has no tip; the "new" form takes both from the
    // record's title.
    Fnd::Str title("限时折扣");
    Fnd::Str tip("");
    if (m_stateStr == "new") {
        title = m_manageModel ? m_manageModel->title : Fnd::Str();
        if (!title.isNil()) {
            // Either kind of opening bracket may start the tip, and the ASCII one is tried first.
            // "限时折扣(今日)" gives the title "限时折扣" and the tip "(今日)"; the split drops the bracket,
            // so the format puts it back.
            auto ascii = splitAt(title.utf8(), "(");
            auto fullWidth = splitAt(title.utf8(), "（");
            if (ascii.size() >= 2) {
                title = Fnd::Str(ascii[0]);
                tip = Fnd::Str(Fnd::format("(%@", ascii[1]));
            } else if (fullWidth.size() >= 2) {
                title = Fnd::Str(fullWidth[0]);
                tip = Fnd::Str(Fnd::format("（%@", fullWidth[1]));
            }
        }
    }
    double titleWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(title), Gfx::Font::boldSystem(limitFit(18)), W, 0.3, 0).width;
    double tipWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(tip), Gfx::Font::boldSystem(limitFit(12)), W, 0.3, 0).width;

    exclusiveActLineView->setFrame({ limitFit(15), limitFit(28), titleWidth, limitFit(4) });
    m_commendLimitedTitle->setFrame({ limitFit(15), limitFit(12), titleWidth, limitFit(20) });
    m_commendLimitedTitle->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(title)));
    // From here each part hangs on the right edge of the one before, so this order matters. On a
    // 375-point screen a title 72 wide and a tip 30 wide put the tip at 87, the icon at 119 and
    // the count-down at 140.
    m_commendLimitedTitleTip->setFrame({ exclusiveActLineView->frame().maxX(), limitFit(14), tipWidth, limitFit(20) });
    m_commendLimitedTitleTip->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(tip)));
    willPlayIcon->setFrame({ m_commendLimitedTitleTip->frame().maxX() + limitFit(2), limitFit(14), limitFit(16), limitFit(16) });
    m_commendLimitedTime_1->setFrame({ willPlayIcon->frame().maxX() + limitFit(5), limitFit(12), limitFit(120), limitFit(20) });
}

void CommendGameTypeView_3::updateDate(const Fnd::Json& dict)
{
    // An update may also change the form: a module made from a record turns into the "old" one
    // here.
    m_stateStr = "old";
    m_willPlayGameData = dict.isObject() ? dict : Fnd::Json::object();
    takeGames();
    // The games must be replaced before this, because the strip reads its count and cells from
    // m_willPlayGameAry.
    m_willPlayCollectView->reloadData();
    takeEndTime();
    layOutTitle();
}

void CommendGameTypeView_3::updateNewDate(const std::shared_ptr<GameManage1234Model>& model)
{
    m_stateStr = "new";
    m_manageModel = model;
    takeGames();
    m_willPlayCollectView->reloadData();
    // The count-down label is not rewritten here; the next tick picks the new end up within a
    // second.
    takeEndTime();
    layOutTitle();
}

void CommendGameTypeView_3::dealloc()
{
    // The run loop also holds the timer, so letting go of the member would not stop it.
    if (m_timer)
        m_timer->invalidate();
    UI::View::dealloc();
}

void CommendGameTypeView_3::timerRun()
{
    // An end below 1000 counts as not set, and the label keeps the text it has.
    if (m_endTime < 1000)
        return;
    // The difference is taken in 64 bits. An end 600 past the current time is shown as remaining
    // time; from 0 downwards the offer shows as expired, and the timer goes on ticking.
    std::int64_t rest = static_cast<std::int64_t>(m_endTime) - ToolClass::getCurrentTime();
    m_commendLimitedTime_1->setText(Fnd::Str(rest <= 0 ? std::string("已过期") : LimitTimeText::remaining(rest)));
}

void CommendGameTypeView_3::to_gameCollectDiscountZone()
{
    // The two forms keep the id under different keys, and a "new" module without a record has
    // none.
    const Fnd::Json& id = m_stateStr == "old" ? m_willPlayGameData["param"]["game_list_id"]
                                              : (m_manageModel ? m_manageModel->param["discount_eid"] : Fnd::Json::missing());
    // A missing id is passed on as a nil string, not as text made from a missing value.
    Fnd::Str listId = id.isNullOrMissing() ? Fnd::Str() : Fnd::Str(ToolClass::dataChangeString(id));
    JumpToAppointVC::home_to_gameCollectDiscountZone(listId, "");
}

void CommendGameTypeView_3::toGameDetailVC(const std::shared_ptr<GameModel>& game)
{
    // The host is held weakly; once it is gone the tap is dropped.
    if (auto host = delegate.lock())
        host->game_toGameDetailVC(game);
}

void CommendGameTypeView_3::game_toGameDetailVC(const std::shared_ptr<GameModel>& game) { toGameDetailVC(game); }

std::int64_t CommendGameTypeView_3::numberOfItemsInSection(UI::CollectionView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_willPlayGameAry.size());
}

std::shared_ptr<UI::CollectionViewCell> CommendGameTypeView_3::cellForItemAtIndexPath(
    UI::CollectionView& view, const UI::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<CommendGameTypeView_3_cell>(
        view.dequeueReusableCellWithReuseIdentifier(kDiscountCellId, indexPath));
    // Cells are reused, so delegate and game are set each time one is handed out.
    cell->delegate = weakAs<CommendGameTypeView_3>();
    auto index = static_cast<std::size_t>(indexPath.item());
    if (index < m_willPlayGameAry.size())
        cell->setGameModel(m_willPlayGameAry[index]);
    return cell;
}

std::optional<Gfx::Size> CommendGameTypeView_3::sizeForItemAtIndexPath(
    UI::CollectionView&, UI::CollectionViewLayout&, const UI::IndexPath&)
{
    // A little over three and a half cards fit the width, about 102.7 points each on a 375-point
    // screen. The cell works out its own layout from the same 3.65 and 137, so these numbers must
    // change together.
    return Gfx::Size { UI::Screen::main().width() / 3.65, 137 };
}

std::optional<Gfx::EdgeInsets> CommendGameTypeView_3::insetForSectionAtIndex(
    UI::CollectionView&, UI::CollectionViewLayout&, std::int64_t)
{
    return Gfx::EdgeInsets { 0, 4, 0, 4 };
}

void CommendGameTypeView_3::didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath& indexPath)
{
    // A selection made through the strip ends in the same method as a tap on the cell's own
    // button. The check guards against an index from before the list was replaced.
    auto index = static_cast<std::size_t>(indexPath.item());
    if (index < m_willPlayGameAry.size())
        toGameDetailVC(m_willPlayGameAry[index]);
}
