/*
 * Shows a user's own comments under a header with the user's picture, name, level and totals.
 * getCommentIncome is the one way rows come in: it takes a ticket from paging, asks the server,
 * and pageArrived turns the reply into rows, filling the header from page 1 only. Row cells report
 * taps back through MyCommentCellDelegate, and from there the screen sends likes or pushes the
 * game and rules screens. uid has to be set before the view loads, since viewDidLoad already sends
 * the first request.
 */
#include "community/MyCommentVC.h"

#include "api/facades/CommunityApi.h"
#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/transport/HTTPError.h"
#include "community/CommentDetailVC.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/LevelView.h"
#include "community/MyCommentCell.h"
#include "community/PagingControls.h"
#include "kernel/base/NavView.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Format.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

UI_REGISTER_CLASS(MyCommentVC)

namespace {

constexpr const char* myCommentCellIdentifier = "MyCommentCell";

std::shared_ptr<UI::ImageView> myCommentsImage(UI::View& parent, const Gfx::Rect& frame, const char* name)
{
    auto image = UI::ImageView::make(frame);
    image->setImage(UI::Image::named(name));
    parent.addSubview(image);
    return image;
}

void myCommentsToast(const Fnd::Json& reply) { ToolClass::showMessage(Fnd::Str(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"])))); }

}

void MyCommentVC::viewDidLoad()
{
    BaseVC::viewDidLoad();
    commentAry.clear();
    paging.page = 1;
    // Table and bar come before the request, because pageArrived writes to both. The bar is added
    // second so that it lies over the table.
    initSubview();
    initBarManager();
    getCommentIncome();
}

void MyCommentVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    // Repeated at each appearance, since a pushed screen may have brought the system bar back;
    // navView takes its place here.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

void MyCommentVC::initSubview()
{
    const double W = UI::Screen::main().width();
    std::weak_ptr<MyCommentVC> weak = sharedAs<MyCommentVC>();
    commentTable = UI::TableView::make(view()->bounds());
    commentTable->setSeparatorInset({ 0, 70, 0, 0 });
    commentTable->setBackgroundColor(Gfx::Color::whiteColor());
    commentTable->setEstimatedRowHeight(0);
    commentTable->setDataSource(std::weak_ptr<UI::TableViewDataSource>(sharedAs<MyCommentVC>()));
    commentTable->setDelegate(std::weak_ptr<UI::TableViewDelegate>(sharedAs<MyCommentVC>()));
    // Refresh and load-more get the same method; the page to ask for comes from paging, not from
    // the control used.
    PagingControls::install(sharedAs<MyCommentVC>(), *commentTable, &MyCommentVC::getCommentIncome, &MyCommentVC::getCommentIncome);
    auto footer = UI::View::make();
    footer->setBackgroundColor(Gfx::Color::whiteColor());
    commentTable->setTableFooterView(footer);
    view()->addSubview(commentTable);

    // The parts add up to 210: head from 60 to 140, name from 150 to 176, counts from 181 to 201,
    // grey band from 205 to 210. The head hangs 40 below the 100 high background.
    headView = UI::View::make({ 0, 0, W, 210 });
    m_bgImg = UI::ImageView::make({ 0, 0, W, 100 });
    headView->addSubview(m_bgImg);
    myCommentsImage(*m_bgImg, { 0, 0, W, 100 }, "iv_new_mine_bg.png");
    m_headBg = UI::View::make({ (W - 80) / 2, 60, 80, 80 });
    headView->addSubview(m_headBg);
    headImg = UI::ImageView::make({ 0, 0, 80, 80 });
    headImg->layer().setCornerRadius(40);
    headImg->layer().setBorderWidth(5);
    headImg->layer().setBorderColor(Gfx::Color::whiteColor());
    headImg->setClipsToBounds(true);
    // to_head subtracts 20001 from the tag to get the photo index, here 0, so both numbers have to
    // change together.
    headImg->setTag(20001);
    headImg->setUserInteractionEnabled(true);
    headImg->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->to_head();
    }));
    m_headBg->addSubview(headImg);
    levelView = LevelView::make({ (W - 56.16) / 2, m_headBg->frame().maxY() - 20, 56.16, 26 });
    headView->addSubview(levelView);
    nameLab = DetailViews::label(headView.get(), { 0, m_headBg->frame().maxY() + 10, W, 26 }, Fnd::Str(), Gfx::Font::boldSystem(16), 0x232323);
    nameLab->setTextAlignment(Gfx::TextAlignment::Center);
    // The name label still spans the full width, which puts the icon at W + 3, off the screen,
    // until setViewData moves it.
    vipIcon = myCommentsImage(*headView, { nameLab->frame().maxX() + 3, m_headBg->frame().maxY() + 13, 20, 20 }, "vipSystem_plus");
    const double countsY = nameLab->frame().maxY() + 5;
    zanImg = myCommentsImage(*headView, { W / 2 - 135, countsY, 20, 20 }, "qoa_home_zan");
    zanNumLab = DetailViews::label(headView.get(), { zanImg->frame().maxX() + 5, countsY, 110, 20 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);
    commentImg = myCommentsImage(*headView, { W / 2, countsY, 20, 20 }, "qoa_home_msg");
    commentNumLab = DetailViews::label(headView.get(), { commentImg->frame().maxX() + 5, countsY, 110, 20 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);
    auto band = UI::View::make({ 0, 205, W, 5 });
    band->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    headView->addSubview(band);
    commentTable->setTableHeaderView(headView);
}

void MyCommentVC::initBarManager()
{
    auto& screen = UI::Screen::main();
    navView = NavView::make(Gfx::Rect { 0, 0, screen.width(), screen.statusBarHeight() + 44 });
    // Fully transparent at the start; scrollViewDidScroll passes the scroll offset on to set its
    // alpha.
    navView->setBackgroundColor(Gfx::Color::white(1, 0));
    navView->limitHeight = 260;
    std::weak_ptr<MyCommentVC> weak = sharedAs<MyCommentVC>();
    navView->backClick = [weak] {
        if (auto self = weak.lock())
            self->back();
    };
    navView->shareBtn()->setHidden(true);
    navView->downBtn()->setHidden(true);
    view()->addSubview(navView);
}

void MyCommentVC::getCommentIncome()
{
    // No ticket, no request. The page is read from the ticket afterwards, not from paging.page,
    // which publishSuccess or loginSuccess may set back in the meantime.
    const auto ticket = paging.start();
    if (!ticket)
        return;
    const PageGate::Ticket asked = *ticket;
    std::weak_ptr<MyCommentVC> weak = sharedAs<MyCommentVC>();
    CommunityApi::getMyCommentList(uid, asked.page, pageSize,
        [weak, asked](const Fnd::Json& reply) {
            // finish is asked first in all three callbacks; when it refuses the ticket, the
            // callback ends without touching the rows.
            if (auto self = weak.lock(); self && self->paging.finish(asked))
                self->pageArrived(asked, reply);
        },
        [weak, asked](const Fnd::Json&) {
            auto self = weak.lock();
            if (!self || !self->paging.finish(asked))
                return;
            // The page is marked as failed before to_login is called; loginSuccess later starts
            // over at page 1.
            self->paging.failed(asked);
            self->to_login();
        },
        [weak, asked](const HTTPError&) {
            if (auto self = weak.lock(); self && self->paging.finish(asked))
                self->paging.failed(asked);
        });
}

void MyCommentVC::pageArrived(const PageGate::Ticket& ticket, const Fnd::Json& reply)
{
    // A state other than ok shows the server's message and keeps the rows already loaded.
    if (reply["state"].text() != "ok") {
        myCommentsToast(reply);
        paging.failed(ticket);
        commentTable->reloadData();
        return;
    }
    const Fnd::Json& data = reply["data"];
    // Page 1 replaces the rows and refreshes the header; later pages add to the rows and leave the
    // header alone.
    if (ticket.page == 1) {
        commentAry.clear();
        setViewData(data["community_info"]);
    }
    const Fnd::Json& list = data["list"];
    if (list.isArray()) {
        auto footer = UI::View::make();
        footer->setBackgroundColor(Gfx::Color::whiteColor());
        commentTable->setTableFooterView(footer);
        for (const auto& entry : list.items())
            commentAry.push_back(CommentModel::modelWithDict(entry));
        // Fewer entries than pageSize are taken to mean the last page, so there is nothing more to
        // pull.
        loadMore->setHidden(list.size() < static_cast<std::size_t>(pageSize));
    } else {
        // Without an array the rows from earlier pages stay as they are; the footer changes to
        // footView and load-more goes.
        commentTable->setTableFooterView(footView());
        loadMore->setHidden(true);
    }
    commentTable->reloadData();
}

void MyCommentVC::setViewData(const Fnd::Json& info)
{
    const double W = UI::Screen::main().width();
    const std::string icon = ToolClass::dataChangeString(info["user_icon"]);
    m_bgImg->setImageWithURL(icon, UI::Image::named("bt_head_color"));
    headImg->setImageWithURL(icon, UI::Image::named("bt_head_color"));
    const std::string nickname = ToolClass::dataChangeString(info["user_nickname"]);
    navView->setTitle(Fnd::Str(nickname));
    nameLab->setText(Fnd::Str(nickname));
    // Below level 1 the icon is hidden and the name's frame left alone. From level 1 the label
    // shrinks to its text so that the icon can sit next to it: with W = 360 and a text width of
    // 100 the name runs from 130 to 230 and the icon starts at 233.
    if (info["vip_level"].intValue() < 1) {
        vipIcon->setHidden(true);
    } else {
        vipIcon->setHidden(false);
        const double width = ToolClass::getSpaceLabelHeight(Fnd::Json(nickname), Gfx::Font::boldSystem(16), W / 3, 0.5, 0).width;
        nameLab->setFrame({ W / 2 - width / 2, nameLab->frame().y(), width, nameLab->frame().height() });
        nameLab->setTextColor(ToolClass::colorWithHex(0xE2A435));
        vipIcon->setFrame({ nameLab->frame().maxX() + 3, vipIcon->frame().y(), 20, 20 });
    }
    levelView->setLevel(info["user_level"].intValue());
    const std::string likes = Fnd::format("%@%@%@", DetailTexts::userCenter(460), ToolClass::dataChangeString(info["be_praised_count"]),
        DetailTexts::userCenter(361));
    const std::string comments = Fnd::format("%@%@%@", DetailTexts::userCenter(461), ToolClass::dataChangeString(info["comment_count"]),
        DetailTexts::userCenter(462));
    zanNumLab->setText(Fnd::Str(likes));
    commentNumLab->setText(Fnd::Str(comments));
    const double R = ToolClass::getSpaceLabelHeight(Fnd::Json(likes), Gfx::Font::system(12), 200, 0, 0).width;
    const double U = ToolClass::getSpaceLabelHeight(Fnd::Json(comments), Gfx::Font::system(12), 200, 0, 0).width;
    const double y = nameLab->frame().maxY() + 5;
    // 60 is the fixed part of the block: two icons of 20, two gaps of 5 and one of 10. With W =
    // 360, R = 80 and U = 100 it starts at 60, the likes icon sits at 195 and the block ends at
    // 300, 60 from the right edge.
    commentImg->setFrame({ (W - R - U - 60) / 2, y, 20, 20 });
    commentNumLab->setFrame({ commentImg->frame().maxX() + 5, y, U, 20 });
    zanImg->setFrame({ commentNumLab->frame().maxX() + 10, y, 20, 20 });
    zanNumLab->setFrame({ zanImg->frame().maxX() + 5, y, R, 20 });
}

void MyCommentVC::publishSuccess()
{
    // Going back to page 1 makes the reply replace the rows instead of adding to them; the old
    // rows stay visible until it comes.
    paging.page = 1;
    getCommentIncome();
}

void MyCommentVC::loginSuccess()
{
    paging.page = 1;
    getCommentIncome();
}

void MyCommentVC::to_head()
{
    if (!headImg->image())
        return;
    Svc::PhotoBrowser::shared().show(headImg->tag() - 20001, 1, m_headBg,
        std::weak_ptr<Svc::PhotoBrowserDataSource>(sharedAs<MyCommentVC>()));
}

std::shared_ptr<const Gfx::Image> MyCommentVC::placeholderImage(int index)
{
    // The index counts the subviews of m_headBg, the same container given to the browser. headImg
    // is its one child, hence index 0; a view added before it would shift the numbering.
    const auto& views = m_headBg->subviews();
    if (index < 0 || static_cast<std::size_t>(index) >= views.size())
        return nullptr;
    auto image = std::dynamic_pointer_cast<UI::ImageView>(views[static_cast<std::size_t>(index)]);
    return image ? image->image() : nullptr;
}

Fnd::Str MyCommentVC::highQualityImageURL(int) { return Fnd::Str(); }

void MyCommentVC::commentIncomeCell_zan(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& indexPath)
{
    std::weak_ptr<MyCommentVC> weak = sharedAs<MyCommentVC>();
    CommunityApi::giveCommentZan(comment->cid,
        [weak, comment, indexPath](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (reply["state"].text() != "ok") {
                myCommentsToast(reply);
                return;
            }
            // Changed after the server's ok, not at the tap, so a refused or failed request leaves
            // the count as it was.
            comment->me_like = 1;
            comment->like_count += 1;
            const auto row = static_cast<std::size_t>(indexPath.row);
            // The list may have become shorter while the request ran, so the row is checked before
            // it is used.
            if (indexPath.row >= 0 && row < self->commentAry.size()) {
                self->commentAry[row] = comment;
                self->commentTable->reloadRowsAtIndexPaths({ UI::IndexPath::forRow(indexPath.row, 0) }, UI::TableViewRowAnimation::None);
            }
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->to_login();
        },
        [](const HTTPError&) { });
}

void MyCommentVC::to_gameDetail(const std::shared_ptr<CommentModel>& comment)
{
    auto game = BTGameDetailVC::make();
    game->setGameid(comment->gameid);
    if (auto navigation = navigationController())
        navigation->pushViewController(game, true);
}

void MyCommentVC::to_refuseCommentReason()
{
    auto web = QJWebVC::make();
    web->webURL = Fnd::Str(ApiFunc::urlManage(UserApi::webURL("/index.php/gf/comment")));
    if (auto navigation = navigationController())
        navigation->pushViewController(web, true);
}

std::int64_t MyCommentVC::numberOfRowsInSection(UI::TableView&, std::int64_t) { return static_cast<std::int64_t>(commentAry.size()); }

std::shared_ptr<UI::TableViewCell> MyCommentVC::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<MyCommentCell>(table.dequeueReusableCellWithIdentifier(myCommentCellIdentifier));
    if (!cell)
        cell = MyCommentCell::make(myCommentCellIdentifier);
    // The cell keeps a weak pointer, so the screen and its cells do not hold each other alive. It
    // is set for reused cells too.
    cell->setDelegate(std::static_pointer_cast<MyCommentCellDelegate>(sharedAs<MyCommentVC>()));
    cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(commentAry.size())) {
        cell->setCommentModel(commentAry[static_cast<std::size_t>(indexPath.row)]);
        // giveZan passes this position back, and the like handler uses it to reload the row.
        cell->setIndexPath(indexPath);
    }
    return cell;
}

std::optional<double> MyCommentVC::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(commentAry.size()))
        return 0;
    // Uses the same sums as setCommentModel, so the height fits what the cell lays out.
    return MyCommentCell::rowHeight(*commentAry[static_cast<std::size_t>(indexPath.row)]);
}

void MyCommentVC::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(commentAry.size()))
        return;
    const auto& comment = commentAry[static_cast<std::size_t>(indexPath.row)];
    // States other than 0 and 1 open no detail screen; this covers -1, which the cell shows as
    // refused.
    if (comment->verify_status != 0 && comment->verify_status != 1)
        return;
    auto detail = CommentDetailVC::make();
    detail->setCid(comment->cid);
    if (auto navigation = navigationController())
        navigation->pushViewController(detail, true);
}

void MyCommentVC::scrollViewDidScroll(UI::ScrollView& scrollView) { navView->setNavAlpha(scrollView.contentOffset().y); }
