/*
 * Lays a comment panel over the video page, loads a game's comments page by page and passes taps
 * on to its delegate. `getData` and `tableRefresh` ask for the first page and the footer's pull
 * for the next; `requestPage` lets one request of the current generation run at a time, and
 * `pageArrived` turns the reply into models with cached heights and reloads the table. As delegate
 * of its own rows the panel sends likes itself and hands navigation, replies and login to its
 * listener. `gameid` has to be set before anything is loaded.
 */
#include "video/ShortVideoCommentView.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/comments/CommentCell.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/ReplyCell.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "video/ShortVideoCommentCell.h"
#include "video/ShortVideoCommentViewDelegate.h"

#include <string>
#include <vector>

namespace {

double panelFit(double value) { return UI::Screen::fitted(value); }

}

void ShortVideoCommentView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    page = 1;
    setBackgroundColor(Gfx::Color::clear());
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<ShortVideoCommentView> weak = sharedAs<ShortVideoCommentView>();

    // The dimmed button fills the screen and is added first, so it lies under the panel's parts
    // and catches just the taps beside them.
    m_maskBtn = UI::Button::make({ 0, 0, W, H });
    m_maskBtn->setBackgroundColor(Gfx::Color::black().withAlpha(0.6));
    m_maskBtn->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    addSubview(m_maskBtn);

    addHead();

    // The table runs from 40 points below the panel's top to the bottom bar. At a scale of 1 on a
    // screen 667 high it starts at 270, is 347 high and ends at 617, where the 50-point bar
    // begins.
    m_tableView = UI::TableView::make(Gfx::Rect { 0, H - panelFit(437) + 40, W, panelFit(437) - 50 - 40 });
    m_tableView->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(Gfx::Color::whiteColor());
    m_tableView->setShowsVerticalScrollIndicator(false);
    // Zero turns the estimates off, so the table takes its content size from the real heights;
    // these are cached and cheap to ask for.
    m_tableView->setEstimatedRowHeight(0);
    m_tableView->setEstimatedSectionHeaderHeight(0);
    m_tableView->setEstimatedSectionFooterHeight(0);
    m_tableView->setDataSource(weakAs<ShortVideoCommentView>());
    m_tableView->setDelegate(weakAs<ShortVideoCommentView>());
    addSubview(m_tableView);

    // Two footers are prepared: a picture for a game without comments and an end mark for a list
    // that is complete. The picture keeps a 720 to 260 ratio under 50 blank points: at a width of
    // 360 it is 130 high in a box of 180.
    m_tableFooter = DetailViews::box(nullptr, { 0, 0, W, W * 260 / 720 + 50 }, 0xFFFFFF);
    DetailViews::picture(m_tableFooter.get(), { 0, 50, W, W * 260 / 720 }, UI::Image::named("qj_none1"));
    m_tableFooter1 = DetailViews::endOfList(nullptr, { 0, 0, W, 100 });

    m_loadMore = UI::RefreshFooter::make([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // While a page is on its way the pull asks for nothing.
        if (!self->m_loading)
            self->requestPage(self->page + 1);
        // The footer is released at once, before the reply; `m_loading`, not the footer, tells
        // whether a page is on its way.
        self->m_loadMore->endRefreshing();
    });
    m_tableView->setRefreshFooter(m_loadMore);

    addBottomView();
}

void ShortVideoCommentView::addHead()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    std::weak_ptr<ShortVideoCommentView> weak = sharedAs<ShortVideoCommentView>();
    m_headView = DetailViews::box(this, { 0, H - panelFit(437), W, panelFit(40) }, 0xFFFFFF);
    m_headView->layer().setCornerRadius(30);
    // Just the two upper corners are rounded, so the head meets the table below it with a straight
    // edge.
    m_headView->layer().setMaskedCorners(UI::Layer::MinXMinY | UI::Layer::MaxXMinY);
    m_headView->setClipsToBounds(true);

    auto title = DetailViews::label(m_headView.get(), { 0, panelFit(10), W, panelFit(30) },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("玩家评论")), Gfx::Font::boldSystem(panelFit(18)), 0x222222,
        Gfx::TextAlignment::Center);
    title->setBackgroundColor(Gfx::Color::whiteColor());
    const double headHeight = m_headView->frame().height();
    // A small bar centred under the title: half its width of 22 is 11, and being 3 high from 4
    // above the bottom it leaves 1 free.
    DetailViews::box(m_headView.get(), { W / 2 - panelFit(11), headHeight - panelFit(4), panelFit(22), panelFit(3) }, 0x288DFF);

    const double titleMiddle = title->frame().minY() + title->frame().height() / 2;
    // Centred on the title's middle. At a scale of 1 the title spans 10 to 40, the middle is 25,
    // and the 17-point button starts at 16.5.
    auto close = UI::Button::make({ W - panelFit(32), titleMiddle - panelFit(8.5), panelFit(17), panelFit(17) });
    close->setBackgroundColor(Gfx::Color::clear());
    close->setImage(UI::Image::named("bt_blue_close"));
    close->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->close();
    }, UI::ControlEventTouchUpInside);
    m_headView->addSubview(close);
}

void ShortVideoCommentView::addBottomView()
{
    const double W = UI::Screen::main().width();
    const double H = UI::Screen::main().height();
    auto bar = DetailViews::box(this, { 0, H - 50, W, 50 }, 0xFFFFFF);
    DetailViews::box(bar.get(), { 0, 0, W, 0.5 }, 0xCCCCCC);
    // The pill is 35 high in a bar of 50, which leaves 7.5 above and below; its radius of 17.5
    // makes the ends round.
    auto pill = DetailViews::box(bar.get(), { 15, 7.5, W - panelFit(75), 35 }, 0xF2F2F2);
    pill->layer().setCornerRadius(17.5);
    DetailViews::picture(pill.get(), { 20, 8, 19, 19 }, UI::Image::named("shortVideoImg_w_1"));
    DetailViews::label(pill.get(), { 50, 0, 100, 35 }, Fnd::Str(DetailTexts::userCenter(318)), Gfx::Font::system(13), 0x999999,
        Gfx::TextAlignment::Left);
    const Gfx::Rect pillFrame = pill->frame();
    DetailViews::label(bar.get(), { pillFrame.maxX(), pillFrame.minY(), panelFit(60), pillFrame.height() }, Fnd::Str("发表"),
        Gfx::Font::system(panelFit(14)), 0x288DFF, Gfx::TextAlignment::Center);
    // The button covers the whole bar and is added last, so a tap on the pill or on the label
    // beside it opens the same writing screen.
    auto write = UI::Button::make(bar->bounds());
    write->setBackgroundColor(Gfx::Color::clear());
    std::weak_ptr<ShortVideoCommentView> weak = sharedAs<ShortVideoCommentView>();
    write->addTarget(weak, [weak] {
        if (auto self = weak.lock())
            self->replyToComment();
    }, UI::ControlEventTouchUpInside);
    bar->addSubview(write);
}

// The panel is merely hidden: its rows and page number stay, and a request under way still
// completes.
void ShortVideoCommentView::close() { setHidden(true); }

void ShortVideoCommentView::getData()
{
    // Loads for an empty list alone, so showing the panel again keeps the rows it has. New content
    // for a filled list needs `tableRefresh`.
    if (commentAry.empty())
        getCommentList();
}

void ShortVideoCommentView::tableRefresh()
{
    // Raising the generation makes a reply still on its way stale: one sent under 4 finds 5 and is
    // dropped. Such a reply no longer clears `m_loading`, so it is cleared here, or the new
    // request would be refused. The old rows stay until the first page arrives.
    ++m_generation;
    m_loading = false;
    page = 1;
    getCommentList();
}

void ShortVideoCommentView::getCommentList() { requestPage(page); }

void ShortVideoCommentView::requestPage(int wanted)
{
    if (m_loading)
        return;
    // Set before the call, so that another pull cannot ask for the same page twice.
    m_loading = true;
    const std::uint64_t generation = m_generation;
    std::weak_ptr<ShortVideoCommentView> weak = sharedAs<ShortVideoCommentView>();
    // Both outcomes go through this check: it yields the panel if it still lives and the
    // generation matches, and frees the way for the next request. The error path calls it for that
    // effect alone.
    auto current = [weak, generation]() -> std::shared_ptr<ShortVideoCommentView> {
        auto self = weak.lock();
        if (!self || self->m_generation != generation)
            return nullptr;
        self->m_loading = false;
        return self;
    };
    CommunityApi::getCommentList(gameid, wanted, pageSize,
        [current, wanted](const Fnd::Json& reply) {
            if (auto self = current())
                self->pageArrived(wanted, reply);
        },
        // The transport shows its own toast; the page is asked for again by the next pull.
        [current](const HTTPError&) { current(); });
}

void ShortVideoCommentView::pageArrived(int arrived, const Fnd::Json& reply)
{
    // A refused page leaves `page` and the rows as they were, so after a failed page 3 the next
    // pull asks for 3 again.
    if (reply["state"].text() != "ok") {
        ToolClass::showMessage(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
        m_tableView->reloadData();
        return;
    }
    // The number moves on just here, after an accepted reply; `requestPage` works with the wanted
    // number until then.
    page = arrived;
    // Page 1 replaces the list, later pages are appended. Clearing waits for the reply so that a
    // failed refresh does not empty the panel.
    if (arrived == 1)
        commentAry.clear();
    const Fnd::Json& data = reply["data"];
    if (data.isArray()) {
        for (const auto& entry : data.items()) {
            auto comment = CommentModel::modelWithDict(entry);
            // The height is cached before the reload, because the table and the row's layout both
            // read it from the comment.
            comment->cellHeight = static_cast<float>(getCellHeight(comment));
            commentAry.push_back(comment);
        }
        // A reply of 12 or more entries is taken to have a next page and keeps the pull footer; 11
        // or fewer show the end mark.
        const bool more = data.size() > 11;
        m_tableView->setTableFooterView(more ? nullptr : m_tableFooter1);
        m_loadMore->setHidden(!more);
        m_tableView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    } else {
        // Without an array there is nothing to add. Rows from earlier pages get the end mark; on
        // page 1 the list has just been cleared, so the picture for no comments is shown instead.
        if (!commentAry.empty()) {
            m_tableView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
            m_tableView->setTableFooterView(m_tableFooter1);
        } else if (arrived == 1) {
            m_tableView->setBackgroundColor(Gfx::Color::whiteColor());
            m_tableView->setTableFooterView(m_tableFooter);
        }
        m_loadMore->setHidden(true);
    }
    m_tableView->reloadData();
}

double ShortVideoCommentView::getCellHeight(const std::shared_ptr<CommentModel>& comment)
{
    if (!comment)
        return 0;
    const double W = UI::Screen::main().width();
    const double width = W - panelFit(66);
    // The text's height is the base to which pictures, reply lines and the fixed parts of the row
    // are added.
    double height = ToolClass::getSpaceLabelHeight(Fnd::Json(comment->content), Gfx::Font::system(15), width, 0.5, 1).height;
    if (!comment->pics.empty())
        height += panelFit(90);
    // The lines the row shows; the view-all line is measured without the blank before ">".
    const auto block = CommentCell::replyLines(*comment);
    // Without replies the fixed parts take 118: at a scale of 1, a text 20 high without pictures
    // gives a row of 138.
    if (block.lines.empty())
        return height + panelFit(118);
    const bool viewAll = comment->reply_count >= 4;
    std::vector<std::string> lines;
    // In these lines `me_like` equal to 2 marks the view-all line, whose text is put together from
    // the reply count; other lines are measured as the reply cell words them.
    for (const auto& line : block.lines)
        lines.push_back(line->me_like == 2
                ? Fnd::format("%@%d%@>", DetailTexts::userCenter(447), comment->reply_count, DetailTexts::userCenter(449))
                : ReplyCell::lineText(*line));
    // From 4 replies on the gap between lines scales with the screen, below that it is a plain 5.
    const double gap = viewAll ? panelFit(5) : 5;
    double replyLines = 0;
    for (const auto& line : lines)
        replyLines += ToolClass::getSpaceLabelHeight(Fnd::Json(line), Gfx::Font::system(panelFit(12)), width, 0, 0).height + gap;
    // At a scale of 1, a text 20 high with two reply lines of 15 gives 20 + 2 * (15 + 5) + 10 +
    // 133 = 203.
    return height + replyLines + panelFit(10) + panelFit(133);
}

void ShortVideoCommentView::replyToComment()
{
    if (auto listener = delegate.lock())
        listener->to_writeComment(gameid, gamename);
}

std::int64_t ShortVideoCommentView::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(commentAry.size());
}

std::shared_ptr<UI::TableViewCell> ShortVideoCommentView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ShortVideoCommentCell>(table.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell) {
        cell = ShortVideoCommentCell::make(cellIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
        // Set once, since a reused row keeps its delegate. The row holds it weakly, so panel and
        // rows do not keep each other alive.
        cell->setDelegate(sharedAs<ShortVideoCommentView>());
    }
    // Renewed for each use: the row hands this path back with reply and like taps, and an old one
    // would point at another comment.
    cell->setIndexPath(indexPath);
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(commentAry.size()))
        cell->setCommentModel(commentAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> ShortVideoCommentView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    // A row outside the list gets height 0 rather than an access past its end.
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(commentAry.size()))
        return 0;
    const auto& comment = commentAry[static_cast<std::size_t>(indexPath.row)];
    return comment->cellHeight ? static_cast<double>(*comment->cellHeight) : 0.0;
}

void ShortVideoCommentView::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(commentAry.size()))
        if (auto listener = delegate.lock())
            listener->shortVideoCommentView_toCommentDetail(commentAry[static_cast<std::size_t>(indexPath.row)], 0);
    // Deselects even when no listener is set or the row is out of range, so no row stays marked.
    table.deselectRowAtIndexPath(indexPath, true);
}

void ShortVideoCommentView::commentCell_login()
{
    if (auto listener = delegate.lock())
        listener->shortVideoCommentView_toLogin();
}

void ShortVideoCommentView::commentCell_giveZan(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& indexPath)
{
    // Checked before the login, so tapping a comment already liked does nothing, with or without a
    // user.
    if (!comment || comment->me_like != 0)
        return;
    if (!TempData::getuserdata()) {
        commentCell_login();
        return;
    }
    std::weak_ptr<ShortVideoCommentView> weak = sharedAs<ShortVideoCommentView>();
    // The callbacks hold the comment itself but the panel weakly, so closing the screen while the
    // like is on its way does not keep the panel alive.
    CommunityApi::giveCommentZan(comment->cid,
        [weak, comment, indexPath](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // Only an accepted like counts.
            if (reply["state"].text() != "ok") {
                ToolClass::showMessage(
                    Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(ToolClass::dataChangeString(reply["msg"])))));
                return;
            }
            // The shared model is changed, not the row's labels, so the like also shows when the
            // comment is bound to a row later.
            comment->me_like = 1;
            comment->like_count += 1;
            const auto row = static_cast<std::size_t>(indexPath.row);
            // The list may have been refreshed meanwhile. The row is redrawn just if it still
            // holds this very comment; otherwise the path could name another comment or lie past
            // the end.
            if (indexPath.row >= 0 && row < self->commentAry.size() && self->commentAry[row] == comment)
                self->m_tableView->reloadRowsAtIndexPaths({ indexPath });
        },
        [weak](const Fnd::Json&) {
            if (auto self = weak.lock())
                self->commentCell_login();
        },
        [](const HTTPError&) { });
}

// The row's type is passed through unchanged, as are the detail and reply arguments below; without
// a listener these taps have no effect.
void ShortVideoCommentView::commentCell_toCommentIncome(const std::shared_ptr<CommentModel>& comment, std::int32_t type)
{
    if (auto listener = delegate.lock())
        listener->shortVideoCommentView_toCommentIncome(comment, type);
}

void ShortVideoCommentView::commentCell_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move)
{
    if (auto listener = delegate.lock())
        listener->shortVideoCommentView_toCommentDetail(comment, move);
}

void ShortVideoCommentView::commentCell_addComment(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index)
{
    if (auto listener = delegate.lock())
        listener->shortVideoCommentView_addComment(comment, index);
}
