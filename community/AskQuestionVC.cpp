/*
 * Lists a game's questions page by page under a header, with a floating bar for asking one. The
 * pull-down, the pull-up and a login all end in getQuestionList, which lets one current request
 * run at a time; a reply goes to pageArrived, which fills dataAry and reloads the table. These
 * steps share page, m_loading and m_generation, the last telling a current reply from one
 * overtaken by a refresh. The game id must be set before the view loads, because viewDidLoad sends
 * the first request. Page 1 also brings the game data, which the header shows and askClick passes
 * on.
 */
#include "community/AskQuestionVC.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "community/AskQuestionCell.h"
#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionTipView.h"
#include "community/QuestionModel.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomepageVC.h"
#include "community/WriteQuestionVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/FadingTitleView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

UI_REGISTER_CLASS(AskQuestionVC)

namespace {

// Dequeuing and creating a cell must use the same id, or no cell would be found for reuse.
constexpr const char* questionCellId = "AskQuestionCell";

// The home-indicator inset of a tall screen.
double askBottomInset() { return UI::Screen::main().statusBarHeight() > 20 ? 34 : 0; }

}

void AskQuestionVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    page = 1;
    // The views are built before the request because its reply writes to the header labels, the
    // title and the refresh footer.
    initSubview();
    getQuestionList();
}

void AskQuestionVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
    // The switch belongs to a shared object, not to this screen, so viewWillDisappear has to turn
    // it on again for the others.
    UI::KeyboardAvoidance::shared().setAllEnabled(false);
    if (navigationLineImageView())
        navigationLineImageView()->setHidden(false);
}

void AskQuestionVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    UI::KeyboardAvoidance::shared().setAllEnabled(true);
    if (navigationLineImageView())
        navigationLineImageView()->setHidden(true);
}

void AskQuestionVC::initSubview()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    std::weak_ptr<AskQuestionVC> weakSelf = sharedAs<AskQuestionVC>();

    auto mine = UI::Button::make({ 0, 0, 36, 36 });
    mine->setBackgroundImage(UI::Image::named("qj_home_kuang"));
    auto mineLab = DetailViews::label(mine.get(), { 0, 0, 36, 36 }, DetailTexts::userCenter(439), Gfx::Font::system(12), 0x333333,
        Gfx::TextAlignment::Center);
    mineLab->setNumberOfLines(0);
    mine->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->to_message();
    }, UI::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(UI::BarButtonItem::makeWithCustomView(mine));

    titleView = UI::FadingTitleView::make({ 0, 0, 200, 44 });
    titleLab1 = titleView->titleLab1;
    titleLab2 = titleView->titleLab2;
    titleLab3 = titleView->titleLab3;
    titleLab1->setFont(Gfx::Font::boldSystem(16));
    titleLab1->setTextColor(ToolClass::colorWithHex(0x333333));
    titleLab1->setText(DetailTexts::gameDetail(18));
    titleLab2->setFont(Gfx::Font::boldSystem(15));
    titleLab2->setTextColor(ToolClass::colorWithHex(0x333333));
    titleLab2->setText(DetailTexts::gameDetail(18));
    titleLab3->setFont(Gfx::Font::system(12));
    titleLab3->setTextColor(ToolClass::colorWithHex(0x9B9B9B));
    navigationItem()->setTitleView(titleView);

    const auto& table = tableView();
    // The table ends above the home indicator: on a screen 812 high with a status bar of 44, top
    // is 88, the inset 34 and the height 690.
    table->setFrame({ 0, top, width, height - top - askBottomInset() });
    table->setBackgroundColor(Gfx::Color::whiteColor());
    table->setSeparatorColor(ToolClass::colorWithHex(0xEEEEEE));
    table->setSeparatorInset({ 0, 15, 0, 15 });
    table->setEstimatedRowHeight(0);
    table->setDataSource(weakSelf);
    table->setDelegate(weakSelf);
    // The header stops refreshing once the request has been sent, not when the reply comes.
    // Whether a page is on its way is told by m_loading alone; the pull-up footer works the same
    // way.
    table->setRefreshHeader(UI::RefreshHeader::make([weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->refreshList();
            self->tableView()->refreshHeader()->endRefreshing();
        }
    }));
    loadMoreFooter = UI::RefreshFooter::make([weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->loadMore();
            self->loadMoreFooter->endRefreshing();
        }
    });
    table->setRefreshFooter(loadMoreFooter);
    view()->addSubview(table);

    // Blank space below the last row, so that it can be scrolled clear of the floating bar. The
    // bar's top lies 100 above the table's bottom edge, and this view is 125 high, or 159 on a
    // tall screen; a smaller height than 100 would leave the last question partly covered.
    footView1 = UI::View::make({ 0, 0, width, UI::Screen::main().statusBarHeight() > 20 ? 159.0 : 125.0 });
    footView()->setFrame({ 0, 0, width, width * 260 / 720 + 50 });
    noneImg()->setFrame({ 0, 50, width, width * 260 / 720 });
    noneImg()->setImage(UI::Image::named("qj_none2"));
    addHeadView();
    addDownView();
}

void AskQuestionVC::addHeadView()
{
    const double width = UI::Screen::main().width();
    const auto& header = tableHeader();
    header->setFrame({ 0, 0, width, 158 });
    header->setBackgroundColor(Gfx::Color::whiteColor());
    headImg = UI::ImageView::make({ 15, 15, 76, 76 });
    headImg->setImage(UI::Image::named("bt_place_head"));
    DetailViews::round(*headImg, 10);
    header->addSubview(headImg);
    titleLab = DetailViews::label(header.get(), { 104, 30, width - 105, 20 }, "", Gfx::Font::boldSystem(18), 0x232323);
    desLab1 = DetailViews::label(header.get(), { 104, 64, width - 105, 15 }, "", Gfx::Font::system(13), 0x818181);
    DetailViews::picture(header.get(), { 15, 110, 24, 24 }, UI::Image::named("qj_home_wd"));
    desLab2 = DetailViews::label(header.get(), { 46, 110, width - 140, 24 }, "", Gfx::Font::system(14), 0x818181);
    std::weak_ptr<AskQuestionVC> weakSelf = sharedAs<AskQuestionVC>();
    auto tip = DetailViews::button(header.get(), { width - 103, 106, 88, 32 }, DetailTexts::userCenter(412), Gfx::Font::system(14), 0x288DFF,
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->to_wdTip();
        });
    tip->setBackgroundColor(ToolClass::colorWithHex(0x198FFF).withAlpha(0.08));
    DetailViews::round(*tip, 16);
    DetailViews::box(header.get(), { 0, 151, width, 7 }, 0xF2F2F2);
    tableView()->setTableHeaderView(header);
}

void AskQuestionVC::addDownView()
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    downView = UI::View::make({ (width - 260) / 2, height - 100 - askBottomInset(), 260, 48 });
    downView->setBackgroundColor(Gfx::Color::black().withAlpha(0.8));
    DetailViews::round(*downView, 24);
    DetailViews::label(downView.get(), { 30, 8, 100, 32 }, DetailTexts::userCenter(440), Gfx::Font::system(14), 0xFFFFFF);
    auto ask = QJGradientButton::make(Gfx::Rect { 140, 8, 90, 32 });
    ask->titleLab->setText(Fnd::Str(DetailTexts::userCenter(441)));
    ask->titleLab->setFont(Gfx::Font::system(14));
    DetailViews::round(*ask, 16);
    std::weak_ptr<AskQuestionVC> weakSelf = sharedAs<AskQuestionVC>();
    ask->addTarget(weakSelf, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->askClick();
    }, UI::ControlEventTouchUpInside);
    downView->addSubview(ask);
    // The bar is a child of the screen's view, not of the table, so it stays in place while the
    // rows scroll; being added after the table, it lies above them.
    view()->addSubview(downView);
}

void AskQuestionVC::refreshList()
{
    // A pull-down drops a page still on its way.
    ++m_generation;
    // The overtaken reply will not clear this flag, since its generation no longer matches.
    // Without the reset here getQuestionList would return at once and the refresh would send
    // nothing.
    m_loading = false;
    page = 1;
    getQuestionList();
}

void AskQuestionVC::loadMore()
{
    // While a page is on its way the pull asks for nothing: the counter stays.
    if (m_loading)
        return;
    // The counter moves before the request, as getQuestionList reads the page from it; a failed
    // request sets it back.
    ++page;
    getQuestionList();
}

// Goes through refreshList, so a page asked for before the login is dropped instead of being mixed
// with the new ones.
void AskQuestionVC::loginSuccess() { refreshList(); }

void AskQuestionVC::getQuestionList()
{
    if (m_loading)
        return;
    m_loading = true;
    // Both values are fixed at sending time, because page and m_generation may have moved on when
    // the reply arrives.
    const std::int32_t requested = page;
    const std::uint64_t generation = m_generation;
    std::weak_ptr<AskQuestionVC> weakSelf = sharedAs<AskQuestionVC>();
    // Both callbacks pass through here first. It returns null when the screen is gone or a refresh
    // has come between, and otherwise frees the way for the next request. Example: page 3 leaves
    // with generation 0, a pull-down raises it to 1 and asks for page 1; when page 3 arrives, 0
    // differs from 1, so its rows are ignored and m_loading stays set for page 1.
    auto finished = [weakSelf, generation]() -> std::shared_ptr<AskQuestionVC> {
        auto self = weakSelf.lock();
        if (!self || self->m_generation != generation)
            return nullptr;
        self->m_loading = false;
        return self;
    };
    CommunityApi::getGameQuestionList(gameid, requested, pageSize,
        [finished, requested](const Fnd::Json& reply) {
            if (auto self = finished())
                self->pageArrived(requested, reply);
        },
        [finished, requested](const HTTPError&) {
            // A failed page is asked for again by the next pull.
            if (auto self = finished(); self && self->page == requested && requested > 1)
                self->page = requested - 1;
        });
}

void AskQuestionVC::pageArrived(std::int32_t requested, const Fnd::Json& reply)
{
    if (reply["state"].text() != "ok") {
        ToolClass::showMessage(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"])));
        // A refused page 3 puts the counter back to 2, so the next pull-up asks for 3 again. Page
        // 1 has nothing before it and stays.
        if (page == requested && requested > 1)
            page = requested - 1;
        tableView()->reloadData();
        return;
    }
    const Fnd::Json& data = reply["data"];
    // The old rows go only now that page 1 has arrived in good order; a refresh that fails leaves
    // them on screen. Later pages are appended and leave the header as it is.
    if (requested == 1) {
        dataAry().clear();
        setViewData(data);
    }
    const Fnd::Json& list = data["question_list"];
    if (list.isArray()) {
        for (const auto& entry : list.items()) {
            auto model = QuestionModel::modelWithDict(entry);
            // The line count is measured once, as the question arrives, and kept in the model
            // before the row joins the list.
            model->question_line = getLine(*model);
            dataAry().emplace_back(std::shared_ptr<BaseModel>(model));
        }
        // A page that is not full is taken as the last: 7 entries hide the footer, 12 keep it.
        // With exactly 24 questions page 2 is full too, so one more pull is needed to find the
        // end.
        loadMoreFooter->setHidden(list.size() < static_cast<std::size_t>(pageSize));
        tableView()->setTableFooterView(footView1);
    } else {
        // Without an array there is nothing to add. On page 1 the footer with the picture takes
        // the place of the rows; on a later page the existing rows keep the blank space under
        // them.
        tableView()->setTableFooterView(requested == 1 ? footView() : footView1);
        loadMoreFooter->setHidden(true);
    }
    tableView()->reloadData();
}

Gfx::AttributedText AskQuestionVC::countText(std::int32_t questions, std::int32_t answers)
{
    const std::string q = ToolClass::numberTurnToString(questions);
    const std::string a = ToolClass::numberTurnToString(answers);
    const std::string text = DetailTexts::gameDetail(20) + q + DetailTexts::gameDetail(21) + a + DetailTexts::gameDetail(55);
    const Gfx::Color dark = ToolClass::colorWithHex(0x232323);
    // Q starts at 1, after the one leading character, and A at Q's length + 5, as four more units
    // stand between them. For "共128条提问，56个回答" Q covers units 1 to 3 and A starts at 3 + 5 = 8 with
    // length 2. The lengths are those of the shortened strings, not of the raw numbers. If text 20
    // or 21 changes its length, the offsets 1 and 5 must change with it.
    Gfx::AttributedText attributed = ToolClass::labelColor(Fnd::Str(text), dark, Fnd::Text16::length(q), 1);
    Gfx::TextAttributes answersColour;
    answersColour.color = dark;
    attributed.addAttributes({ Fnd::Text16::length(q) + 5, Fnd::Text16::length(a) }, answersColour);
    return attributed;
}

void AskQuestionVC::setViewData(const Fnd::Json& data)
{
    // Anything but an object becomes an empty one, so the lookups below and the write screen get
    // an object in either case.
    gameData = data.isObject() ? data : Fnd::Json::object();
    headImg->setImageWithURL(ToolClass::dataChangeString(gameData["gameicon"]), UI::Image::named("bt_place_head"));
    const std::string name = DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(gameData["gamename"])));
    titleLab->setText(name);
    titleLab3->setText(name);
    desLab1->setText(DetailTexts::search(17));
    desLab2->setAttributedText(countText(gameData["question_count"].intValue(), gameData["answer_count"].intValue()));
}

std::int32_t AskQuestionVC::getLine(const QuestionModel& model) const
{
    // On a screen 375 wide the text is measured at 304.
    return QuestionModel::lineCount(model.content, UI::Screen::main().width() - 71);
}

std::shared_ptr<QuestionModel> AskQuestionVC::questionAt(std::int64_t row)
{
    // An index outside the list gives null instead of reading past the end; the height is then 0
    // and a tap opens nothing.
    if (row < 0 || row >= static_cast<std::int64_t>(dataAry().size()))
        return nullptr;
    return dataAry()[static_cast<std::size_t>(row)].model<QuestionModel>();
}

std::int64_t AskQuestionVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(dataAry().size()); }

std::shared_ptr<UI::TableViewCell> AskQuestionVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<AskQuestionCell>(table.dequeueReusableCellWithIdentifier(questionCellId));
    if (!cell) {
        cell = BaseTableViewCell::makeWithReuseIdentifier<AskQuestionCell>(questionCellId);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    cell->setQuestionModel(questionAt(indexPath.row));
    std::weak_ptr<AskQuestionVC> weakSelf = sharedAs<AskQuestionVC>();
    // The handler is set again on each use of the cell and takes the question from the cell as an
    // argument. It holds no row number, so a reused cell cannot open the asker of an earlier row.
    cell->setHeadClick([weakSelf](const std::shared_ptr<QuestionModel>& model) {
        auto self = weakSelf.lock();
        if (!self || !model || !self->navigationController())
            return;
        auto homepage = UserHomepageVC::make();
        homepage->setUser_id(model->uid);
        self->navigationController()->pushViewController(homepage, true);
    });
    return cell;
}

std::optional<double> AskQuestionVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    auto model = questionAt(indexPath.row);
    return model ? AskQuestionCell::heightFor(*model) : 0.0;
}

void AskQuestionVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    auto model = questionAt(indexPath.row);
    if (!model || !navigationController())
        return;
    auto detail = AskQuestionDetailVC::make();
    // Set before the push, so that the id is there when the detail screen loads its view.
    detail->setQid(model->qid);
    navigationController()->pushViewController(detail, true);
}

void AskQuestionVC::scrollViewDidScroll(UI::ScrollView& scrollView)
{
    if (titleView)
        titleView->setScrollOffset(scrollView.contentOffset().y);
}

void AskQuestionVC::to_message()
{
    // A logged-out user is sent to the login instead. loginSuccess then reloads the list but does
    // not open this screen, so the button has to be tapped again.
    if (!TempData::getuserdata()) {
        to_login();
        return;
    }
    if (navigationController())
        navigationController()->pushViewController(UserAskQuestionVC::make(), true);
}

void AskQuestionVC::to_wdTip()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Added to the navigation controller's view rather than this screen's own, so the veil covers
    // the navigation bar as well.
    navigation->view()->addSubview(AskQuestionTipView::make(navigation->view()->bounds()));
}

// Until page 1 has arrived gameData is an empty object, and that is what the write screen
// receives.
void AskQuestionVC::askClick() { WriteQuestionVC::openFrom(*this, gameData); }

OPEN_SCREEN_WITH(askQuestion, AskQuestionVC, [](const Fnd::Str& gameid) -> std::shared_ptr<BaseVC> {
    auto screen = AskQuestionVC::make();
    // The id has to be in place before the screen is shown, as viewDidLoad sends the first request
    // with it.
    screen->setGameid(gameid);
    return screen;
})
