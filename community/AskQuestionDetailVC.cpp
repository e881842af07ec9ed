/*
 * Loads one question with its answers and shows them as a table under a header, with a bottom bar
 * that depends on who is looking. viewDidLoad builds the views and then requests the data; an
 * accepted reply goes through setViewData, which fills the header, picks the bar and reloads the
 * rows. The question record, the answer list and the answer state are shared by the table
 * callbacks, the bar and the tap actions. Marking the question solved or logging in starts the
 * same request again, while a like updates only its own answer. Callbacks hold the screen weakly,
 * so a late reply does nothing once it is gone.
 */
#include "community/AskQuestionDetailVC.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "community/AskQuestionCell1.h"
#include "community/AskQuestionTipView.h"
#include "community/QuestionModel.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomepageVC.h"
#include "community/WriteQuestionVC.h"
#include "kernel/models/UserModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <string>

UI_REGISTER_CLASS(AskQuestionDetailVC)

namespace {

// Lookup and creation of cells both use this identifier; if they differed, no cell would be found
// for reuse.
constexpr const char* answerCellId = "AskQuestionCell1";

// Extra space below the bottom bar on screens with a status bar taller than 20. The standard bar
// is then 84 high instead of 50.
double detailBottomInset() { return UI::Screen::main().statusBarHeight() > 20 ? 34 : 0; }

// Runs `action` on the screen when the view is tapped.
void onDetailTap(UI::View& view, const std::weak_ptr<AskQuestionDetailVC>& weakSelf, void (AskQuestionDetailVC::*action)())
{
    // Image views and labels do not take touches by default in UIKit-style toolkits, so a
    // recognizer alone would not fire.
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(UI::TapGestureRecognizer::make([weakSelf, action](UI::GestureRecognizer&) {
        if (auto self = weakSelf.lock())
            ((*self).*action)();
    }));
}

void addDetailBarButton(UI::View& bar, const std::shared_ptr<QJGradientButton>& button, const Gfx::Rect& frame,
    const std::weak_ptr<AskQuestionDetailVC>& weakSelf, void (AskQuestionDetailVC::*action)())
{
    // Replaces whatever frame the button was made with, so callers can pass one straight from
    // createBtn.
    button->setFrame(frame);
    button->addTarget(weakSelf, [weakSelf, action] {
        if (auto self = weakSelf.lock())
            ((*self).*action)();
    }, UI::ControlEventTouchUpInside);
    bar.addSubview(button);
}

}

// The order of the tests sets the priority. For the asker, a nonzero status wins over can_solve,
// which wins over a_count. Asker 7 with status 0, can_solve 0 and a_count 3 gets None; with
// a_count 0 it would be Waiting. The answer state matters only to a logged-in viewer who is not
// the asker.
AskQuestionDetailVC::Bar AskQuestionDetailVC::barFor(std::int32_t viewer, const Fnd::Json& question, std::int32_t answerState)
{
    // 0 stands for nobody logged in. It is tested first so that a question without a usable uid
    // cannot match it as the asker.
    if (viewer == 0)
        return Bar::Visitor;
    if (viewer == question["uid"].intValue()) {
        if (question["status"].intValue() != 0)
            return Bar::AskAgain;
        if (question["can_solve"].intValue() != 0)
            return Bar::Solve;
        if (question["a_count"].intValue() != 0)
            return Bar::None;
        return Bar::Waiting;
    }
    switch (answerState) {
    // These three states give a logged-in viewer the same bar as someone who is not logged in.
    case -3:
    case -4:
    case -5:
        return Bar::Visitor;
    case -2:
        return Bar::Answered;
    case 1:
        return Bar::Invited;
    default:
        return Bar::Keep;
    }
}

void AskQuestionDetailVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    setTitle(Fnd::Str(DetailTexts::userCenter(400)));
    ansAry.clear();
    // The reply handler writes into the labels made here, so the views are built before the
    // request starts.
    initSubview();
    getQuestionDetail();
    // With this flag the left button is replaced by one that runs back(), which skips a screen.
    if (backFlag == "1") {
        auto button = UI::Button::make({ 0, 0, 50, 44 });
        DetailViews::picture(button.get(), { 0, 12, 20, 20 }, UI::Image::named("bt_back"));
        std::weak_ptr<AskQuestionDetailVC> weakSelf = sharedAs<AskQuestionDetailVC>();
        button->addTarget(weakSelf, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->back();
        }, UI::ControlEventTouchUpInside);
        navigationItem()->setLeftBarButtonItem(UI::BarButtonItem::makeWithCustomView(button));
    }
}

void AskQuestionDetailVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    // The keyboard handling is one shared object, so turning it off affects other screens too.
    // viewWillDisappear must turn it on again, and does so whatever the setting was before.
    UI::KeyboardAvoidance::shared().setAllEnabled(false);
}

void AskQuestionDetailVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    UI::KeyboardAvoidance::shared().setAllEnabled(true);
}

void AskQuestionDetailVC::initSubview()
{
    const double width = UI::Screen::main().width();
    std::weak_ptr<AskQuestionDetailVC> weakSelf = sharedAs<AskQuestionDetailVC>();
    const auto& table = tableView();
    setTableHeight(false);
    table->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    table->setSeparatorInset({ 0, 15, 0, 0 });
    table->setBackgroundColor(ToolClass::colorWithHex(0xF9F9F9));
    // Only a default: heightForRowAtIndexPath gives the real height of each answer.
    table->setRowHeight(85);
    // Zero estimates make the table work with real heights from the start, as in UIKit, so the
    // content size does not shift while scrolling.
    table->setEstimatedRowHeight(0);
    table->setEstimatedSectionHeaderHeight(0);
    table->setDataSource(weakSelf);
    table->setDelegate(weakSelf);
    view()->addSubview(table);
    table->setRefreshHeader(UI::RefreshHeader::make([weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->getQuestionDetail();
            // The spinner is stopped in the same pass that starts the request, not from the reply.
            self->tableView()->refreshHeader()->endRefreshing();
        }
    }));

    // The frames below are provisional. setViewData measures the question text and moves
    // everything under it.
    const auto& header = tableHeader();
    headImg = UI::ImageView::make({ 15, 15, 44, 44 });
    headImg->setImage(UI::Image::named("bt_head"));
    DetailViews::round(*headImg, 22);
    onDetailTap(*headImg, weakSelf, &AskQuestionDetailVC::headClick);
    header->addSubview(headImg);
    nameLab = DetailViews::label(header.get(), { 69, 18, width - 59, 16 }, "", Gfx::Font::system(13), 0x333333);
    dateLab = DetailViews::label(header.get(), { 69, nameLab->frame().maxY() + 8, 200, 15 }, "", Gfx::Font::system(13), 0x999999);
    askLab = DetailViews::label(header.get(), { 15, headImg->frame().maxY() + 20, width - 30, 50 }, "", Gfx::Font::boldSystem(16), 0x232323);
    askLab->setNumberOfLines(0);
    quesView = UI::View::make({ 0, askLab->frame().maxY() + 15, width, 105 });
    header->addSubview(quesView);
    titleLab = DetailViews::label(quesView.get(), { 15, 0, width - 150, 25 }, "", Gfx::Font::boldSystem(12), 0x3478F6);
    titleLab->setBackgroundColor(Gfx::Color::rgb(0x3478F6, 0.1));
    DetailViews::picture(titleLab.get(), { 5, 4, 15, 15 }, UI::Image::named("qj_home_#"));
    onDetailTap(*titleLab, weakSelf, &AskQuestionDetailVC::to_gameDetail);
    auto band = DetailViews::box(quesView.get(), { 0, titleLab->frame().maxY() + 15, width, 7 }, 0xF2F2F2);
    // Added before the answer title so that the title is drawn on top of this background.
    ansView = DetailViews::box(quesView.get(), { 0, band->frame().maxY(), width, 63 }, 0xF9F9F9);
    ansLab = DetailViews::label(quesView.get(), { 15, band->frame().maxY() + 20, width - 150, 23 }, "", Gfx::Font::boldSystem(18), 0x232323);
    header->setFrame({ 0, 0, width, quesView->frame().maxY() });
    table->setTableHeaderView(header);

    // The picture keeps a 720 by 260 shape at full width, with 20 above it. On a width of 360 it
    // is 130 high and the footer 150.
    footView()->setFrame({ 0, 0, width, width * 260 / 720 + 20 });
    noneImg()->setFrame({ 0, 20, width, width * 260 / 720 });
    noneImg()->setImage(UI::Image::named("qj_none2"));
}

void AskQuestionDetailVC::setTableHeight(bool full)
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    // The table starts below the status bar and a 44-point navigation bar. On a 667-point screen
    // with a status bar of 20 it is 603 high when full, and 553 when room is kept for the bottom
    // bar.
    tableView()->setFrame({ 0, top, width, height - top - (full ? 0 : 50 + detailBottomInset()) });
}

void AskQuestionDetailVC::getQuestionDetail()
{
    std::weak_ptr<AskQuestionDetailVC> weakSelf = sharedAs<AskQuestionDetailVC>();
    CommunityApi::getGameQuestionDetail(qid,
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (reply["state"].text() != "ok") {
                ToolClass::showMessage(Fnd::Str(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"]))));
                return;
            }
            // setViewData appends to the list, so it is emptied first. Doing this only after an
            // accepted reply keeps the old rows when a refresh is refused.
            self->ansAry.clear();
            self->setViewData(reply["data"]);
        },
        [](const HTTPError&) { });
}

void AskQuestionDetailVC::setViewData(const Fnd::Json& record)
{
    const double width = UI::Screen::main().width();
    // Anything but an object becomes an empty one, so the lookups here and in the tap actions have
    // an object to work on.
    quesDict = record.isObject() ? record : Fnd::Json::object();
    userDict = quesDict["community_info"].isObject() ? quesDict["community_info"] : Fnd::Json::object();

    const std::string gamename = DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(quesDict["gamename"])));
    // The extra 35 covers the eight leading spaces and some margin. A name 60 wide gives a pill 95
    // wide.
    const double pillWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(gamename), Gfx::Font::system(12), width, 0, 0).width + 35;
    // The spaces push the name past the # picture, which takes up 5 to 20 inside the label.
    titleLab->setText("        " + gamename);
    titleLab->setFrame({ 15, 0, pillWidth, 25 });

    headImg->setImageWithURL(ToolClass::dataChangeString(userDict["user_icon"]), UI::Image::named("bt_head_color"));
    // Shown as received: no nickname leaves the name blank.
    nameLab->setText(userDict["user_nickname"].str());

    const std::string content = ToolClass::dataChangeString(quesDict["content"]);
    const Gfx::Font askFont = Gfx::Font::boldSystem(16);
    askLab->setAttributedText(ToolClass::getAttributedStringWithLineSpace(2, 0, askFont, content));
    // Uses the same font, spacing and width as the label, since the whole header depends on this
    // height. The label starts at 79, so a text 40 high ends at 119, the block below starts at 134
    // and the header is 239 high.
    const double askHeight = ToolClass::getSpaceLabelHeight(Fnd::Json(content), askFont, width - 30, 0, 2).height;
    askLab->setFrame({ 15, headImg->frame().maxY() + 20, width - 30, askHeight });
    quesView->setFrame({ 0, askLab->frame().maxY() + 15, width, 105 });
    dateLab->setText(ToolClass::getDateFromTimestamp(quesDict["add_time"].int64Value(), "MM月dd日"));
    tableHeader()->setFrame({ 0, 0, width, quesView->frame().maxY() });
    // A UIKit-style table takes the header's height when the header is assigned, so it is assigned
    // again after the frame changes.
    tableView()->setTableHeaderView(tableHeader());

    // Has to follow the assignment of quesDict, because the choice of bar reads the asker, status
    // and counts from it.
    addDownView(quesDict["can_answer"].intValue());

    const Fnd::Json& answers = quesDict["answerlist"];
    // Only the type decides: an empty array also gets the white background and the blank footer,
    // while the picture footer is for records without an array.
    if (answers.isArray()) {
        for (const auto& entry : answers.items())
            ansAry.push_back(QuestionModel::modelWithDict(entry));
        ansView->setBackgroundColor(Gfx::Color::whiteColor());
        tableView()->setBackgroundColor(Gfx::Color::whiteColor());
        tableView()->setTableFooterView(UI::View::make({ 0, 0, width, 100 }));
    } else {
        ansView->setBackgroundColor(ToolClass::colorWithHex(0xF9F9F9));
        tableView()->setBackgroundColor(ToolClass::colorWithHex(0xF9F9F9));
        tableView()->setTableFooterView(footView());
    }
    // The row callbacks read ansAry, so the reload comes after the list is complete.
    tableView()->reloadData();

    // The title uses the server's count, which is independent of how many answers arrived in the
    // list.
    const std::int32_t count = quesDict["a_count"].intValue();
    if (count != 0) {
        const std::string number = ToolClass::numberTurnToString(count);
        ansLab->setAttributedText(ToolClass::labelColor(Fnd::Str(DetailTexts::gameDetail(20) + number + DetailTexts::userCenter(414)),
            ToolClass::colorWithHex(0x288DFF), Fnd::Text16::length(number), 1));
    } else {
        ansLab->setText(DetailTexts::userCenter(413));
    }
}

std::shared_ptr<QJGradientButton> AskQuestionDetailVC::createBtn(const Fnd::Str& title)
{
    auto button = QJGradientButton::make(Gfx::Rect { 0, 0, 88, 32 });
    button->titleLab->setText(title);
    button->titleLab->setFont(Gfx::Font::system(14));
    // The radius is half the height of 32, which makes the ends fully round.
    DetailViews::round(*button, 16);
    return button;
}

// Draws the shared bar layout from a look: icon, text and at most one button. Positions are given
// as distances to subtract from the screen width. On 375, a button cut of 103 and width of 88 puts
// the button at 272 to 360, and a text cut of 150 ends the text at 270, just before it. The bar is
// stored in downView so that addDownView can remove it later.
std::shared_ptr<UI::View> AskQuestionDetailVC::addStandardBar(const BarLook& look)
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    setTableHeight(false);
    downView = DetailViews::box(view().get(), { 0, height - 50 - detailBottomInset(), width, 50 + detailBottomInset() }, 0xF9F9F9);
    DetailViews::box(downView.get(), { 0, 0, width, 0.5 }, 0xF2F2F2);
    DetailViews::picture(downView.get(), look.iconFrame, UI::Image::named(look.icon));
    DetailViews::label(downView.get(), { look.textX, 10, width - look.textCut, 30 }, DetailTexts::userCenter(look.text), Gfx::Font::system(15),
        0x333333)
        ->setAdjustsFontSizeToFitWidth(look.textShrinks);
    // Text number 0 means no button, which is why looks with a null action are allowed: the action
    // is never attached.
    if (look.button != 0)
        addDetailBarButton(*downView, createBtn(Fnd::Str(DetailTexts::userCenter(look.button))),
            { width - look.buttonCut, 9, look.buttonWidth, 32 }, sharedAs<AskQuestionDetailVC>(), look.action);
    return downView;
}

void AskQuestionDetailVC::addDownView(std::int32_t state)
{
    // Kept for answerClick, which runs later and needs the state the bar was chosen from.
    answerState = state;
    // The old bar goes before the new choice is made. Otherwise each refresh would stack another
    // bar on the view.
    if (downView) {
        downView->removeFromSuperview();
        downView.reset();
    }
    const auto user = TempData::getuserdata();
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    std::weak_ptr<AskQuestionDetailVC> weakSelf = sharedAs<AskQuestionDetailVC>();
    switch (barFor(user ? user->uid : 0, quesDict, state)) {
    case Bar::Visitor:
        addUnloginDownView();
        break;
    case Bar::AskAgain:
        addStandardBar({ "qj_wd_xl", { 15, 14, 22, 22 }, 45, 150, 404, 405, 103, 88, &AskQuestionDetailVC::to_writeQuestion });
        break;
    case Bar::Solve:
        addStandardBar({ "qoa_wd_help", { 15, 14, 22, 22 }, 45, 130, 402, 403, 81, 66, &AskQuestionDetailVC::solvedQuestion, false });
        break;
    case Bar::None:
        // With no bar there is nothing to keep room for, so the table reaches the bottom of the
        // screen.
        setTableHeight(true);
        break;
    case Bar::Waiting:
        addStandardBar({ "qj_wd_sl", { 15, 15, 16, 20 }, 42, 57, 401, 0, 0, 0, nullptr });
        break;
    case Bar::Answered:
        addStandardBar({ "qj_wd_flower", { 15, 14, 18, 22 }, 43, 150, 408, 409, 103, 88, &AskQuestionDetailVC::to_myAsk });
        break;
    case Bar::Invited: {
        // This bar floats over the list, so the table takes the full height here as well.
        setTableHeight(true);
        downView = UI::View::make({ (width - 260) / 2, height - 100 - detailBottomInset(), 270, 48 });
        downView->setBackgroundColor(Gfx::Color::black().withAlpha(0.8));
        DetailViews::round(*downView, 24);
        DetailViews::label(downView.get(), { 30, 8, 110, 32 }, DetailTexts::userCenter(406), Gfx::Font::system(14), 0xFFFFFF);
        // Placed from 150 to 240 in a bar 270 wide, clear of the label that ends at 140.
        auto button = QJGradientButton::make(Gfx::Rect { 270 - 120, 8, 90, 32 });
        button->titleLab->setText(Fnd::Str(DetailTexts::userCenter(407)));
        button->titleLab->setFont(Gfx::Font::system(14));
        DetailViews::round(*button, 16);
        addDetailBarButton(*downView, button, button->frame(), weakSelf, &AskQuestionDetailVC::answerClick);
        view()->addSubview(downView);
        break;
    }
    // No new bar is added and the table keeps its current height. The earlier bar has already been
    // removed above.
    case Bar::Keep:
        break;
    }
}

void AskQuestionDetailVC::addUnloginDownView()
{
    const double width = UI::Screen::main().width();
    std::weak_ptr<AskQuestionDetailVC> weakSelf = sharedAs<AskQuestionDetailVC>();
    // The look has no button because this bar needs two, which are added to the returned view. On
    // a width of 375 they cover 174 to 262 and 272 to 360, and the text ends at 170.
    auto bar = addStandardBar({ "qj_wd_xl", { 15, 14, 22, 22 }, 45, 250, 410, 0, 0, 0, nullptr });
    auto ask = createBtn(Fnd::Str(DetailTexts::userCenter(411)));
    addDetailBarButton(*bar, ask, { width - 201, 9, 88, 32 }, weakSelf, &AskQuestionDetailVC::to_writeQuestion);
    addDetailBarButton(*bar, createBtn(Fnd::Str(DetailTexts::userCenter(412))), { ask->frame().maxX() + 10, 9, 88, 32 }, weakSelf,
        &AskQuestionDetailVC::to_wdTip);
}

void AskQuestionDetailVC::likeAnswer(const std::shared_ptr<QuestionModel>& answer, const UI::IndexPath& indexPath)
{
    std::weak_ptr<AskQuestionDetailVC> weakSelf = sharedAs<AskQuestionDetailVC>();
    // The handler holds the answer itself, so it stays valid even if a refresh replaces the list
    // while the request runs.
    CommunityApi::giveAnswerZan(answer->aid,
        [weakSelf, answer, indexPath](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (reply["state"].text() != "ok") {
                ToolClass::showMessage(Fnd::Str(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"]))));
                return;
            }
            // Changed only after the server accepts, so a refused like leaves the row untouched.
            answer->me_like = 1;
            answer->like_count += 1;
            // A refresh may have rebuilt the list in the meantime. If row 2 now holds another
            // object, even for the same answer, the comparison fails and that row is not reloaded.
            if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(self->ansAry.size())
                && self->ansAry[static_cast<std::size_t>(indexPath.row)] == answer)
                self->tableView()->reloadRowsAtIndexPaths({ indexPath }, UI::TableViewRowAnimation::None);
        },
        [weakSelf](const Fnd::Json&) {
            // This callback, separate from the one for transport errors, sends the user to the
            // login.
            if (auto self = weakSelf.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

std::int64_t AskQuestionDetailVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(ansAry.size()); }

std::shared_ptr<UI::TableViewCell> AskQuestionDetailVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<AskQuestionCell1>(table.dequeueReusableCellWithIdentifier(answerCellId));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<AskQuestionCell1>(answerCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    // A row outside the list gets a cell without new content instead of a read past the end.
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(ansAry.size()))
        return cell;
    auto answer = ansAry[static_cast<std::size_t>(indexPath.row)];
    cell->setQuestionModel(answer);
    cell->setIndexPath(indexPath);
    std::weak_ptr<AskQuestionDetailVC> weakSelf = sharedAs<AskQuestionDetailVC>();
    // The uid is copied so that the tap handler does not depend on the list or the row. Both
    // handlers are set again each time a cell is reused, replacing those of the earlier answer.
    const std::int32_t author = answer->uid;
    cell->setHeadClick([weakSelf, author] {
        auto self = weakSelf.lock();
        if (!self || !self->navigationController())
            return;
        auto homepage = UserHomepageVC::make();
        homepage->setUser_id(author);
        self->navigationController()->pushViewController(homepage, true);
    });
    cell->setZanClick([weakSelf](const std::shared_ptr<QuestionModel>& model, const UI::IndexPath& path) {
        if (auto self = weakSelf.lock(); self && model)
            self->likeAnswer(model, path);
    });
    return cell;
}

std::optional<double> AskQuestionDetailVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(ansAry.size()))
        return 0.0;
    // The 85 is what AskQuestionCell1 puts around the text: 45 above it, then a gap of 10, the
    // date line of 20 and 10 below. A text 34 high gives a row of 119. Change it together with
    // that cell's frames.
    return AskQuestionCell1::answerHeight(*ansAry[static_cast<std::size_t>(indexPath.row)]) + 85;
}

void AskQuestionDetailVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Rows have no action of their own; taps are handled by the avatar and the like button.
    table.deselectRowAtIndexPath(indexPath, true);
}

void AskQuestionDetailVC::headClick()
{
    if (!navigationController())
        return;
    auto homepage = UserHomepageVC::make();
    homepage->setUser_id(userDict["uid"].intValue());
    navigationController()->pushViewController(homepage, true);
}

void AskQuestionDetailVC::to_gameDetail()
{
    if (!navigationController())
        return;
    auto detail = BTGameDetailVC::make();
    detail->setGameid(Fnd::Str(ToolClass::dataChangeString(quesDict["gameid"])));
    navigationController()->pushViewController(detail, true);
}

void AskQuestionDetailVC::to_writeQuestion() { WriteQuestionVC::openFrom(*this, quesDict); }

void AskQuestionDetailVC::to_wdTip()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Added to the navigation controller's view rather than this screen's, so the tip covers the
    // navigation bar too.
    navigation->view()->addSubview(AskQuestionTipView::make(navigation->view()->bounds()));
}

void AskQuestionDetailVC::solvedQuestion()
{
    std::weak_ptr<AskQuestionDetailVC> weakSelf = sharedAs<AskQuestionDetailVC>();
    CommunityApi::solvedQuestion(quesDict["qid"].intValue(),
        [weakSelf](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (reply["state"].text() != "ok") {
                ToolClass::showMessage(Fnd::Str(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"]))));
                return;
            }
            // Nothing is changed locally. The question is fetched again, and the new status and
            // can_solve values pick the next bar.
            self->getQuestionDetail();
        },
        [weakSelf](const Fnd::Json&) {
            if (auto self = weakSelf.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void AskQuestionDetailVC::to_myAsk()
{
    if (navigationController())
        navigationController()->pushViewController(UserAskQuestionVC::make(), true);
}

void AskQuestionDetailVC::answerClick()
{
    // Whether someone is logged in is checked at the tap, not when the bar was drawn.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    // No answer editor here: only the too-many-answers state says something.
    if (answerState == -4)
        ToolClass::showMessage(Fnd::Str(DetailTexts::userCenter(415)));
}

void AskQuestionDetailVC::back()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (backFlag != "1") {
        navigation->popViewController(true);
        return;
    }
    // Goes back two screens instead of one. With four on the stack the index is 1, so the screen
    // just below this one is skipped. With fewer than three the index would be negative, and the
    // first screen is used.
    const long index = static_cast<long>(navigation->viewControllers().size()) - 3;
    navigation->popToViewControllerAtIndex(index < 0 ? 0 : index, true);
}

// The bar depends on the viewer's uid, so the question is loaded again to run that choice for the
// user now logged in.
void AskQuestionDetailVC::loginSuccess() { getQuestionDetail(); }
