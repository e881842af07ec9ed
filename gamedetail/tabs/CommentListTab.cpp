/*
 * Loads a game's comments page by page into a table and passes what the player does with them to
 * the host. A pull at the end raises m_page and calls getCommentList; commentPageArrived then
 * fills m_commentAry, chooses the footer and reloads the table. m_loading lets one request run at
 * a time, while m_generation marks replies that a refresh has made stale. Subclasses supply the
 * host through commentHost, which may be null. The view must be held by a shared pointer before
 * initWithFrame, which hands out references to it.
 */
#include "gamedetail/tabs/CommentListTab.h"

#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "screenparts/comments/CommentCell.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/WelfareScrollDelegate.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"

namespace {

constexpr const char* cellIdentifier = "CommentCell";

}

CommentListTab::CommentListTab(double replyLineGap, std::uint32_t emptyBackground)
    : m_replyLineGap(replyLineGap)
    , m_emptyBackground(emptyBackground)
{
}

CommentListTab::~CommentListTab() = default;

void CommentListTab::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    // The table is 40 shorter than the tab, and the lower bound of 0 keeps a small frame from
    // giving a negative height.
    m_tableView = UI::TableView::make(Gfx::Rect { 0, 0, frame.width(), std::max(0.0, frame.height() - 40) });
    m_tableView->setSeparatorInset({ 0, 20, 0, 20 });
    m_tableView->setBackgroundColor(Gfx::Color::clear());
    m_tableView->setEstimatedRowHeight(0);
    m_tableView->setEstimatedSectionHeaderHeight(0);
    m_tableView->setEstimatedSectionFooterHeight(0);
    m_tableView->setShowsVerticalScrollIndicator(false);
    m_tableView->setDataSource(sharedAs<CommentListTab>());
    m_tableView->setDelegate(sharedAs<CommentListTab>());
    addSubview(m_tableView);

    // The footer is a member and keeps this block, so a strong capture would form a cycle.
    std::weak_ptr<CommentListTab> weakSelf = sharedAs<CommentListTab>();
    m_loadMore = UI::RefreshFooter::make([weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // While a page is on its way the pull asks for nothing: the counter stays.
        if (!self->m_loading) {
            // The counter is raised before the request and put back if that fails. After page 1, a
            // pull asks for page 2; a failure returns the counter to 1, and the next pull asks for
            // 2 again.
            ++self->m_page;
            self->getCommentList();
        }
        // Ends the pull at once without waiting for the reply; m_loading is what tells that a
        // request is still running.
        self->m_loadMore->endRefreshing();
    });
    m_tableView->setRefreshFooter(m_loadMore);
    m_tableFooter1 = DetailViews::endOfList(nullptr, { 0, 0, DetailViews::screenWidth(), 100 });
}

// Asks only while no comments are held, so repeated calls do not load a filled list again.
void CommentListTab::getData()
{
    if (m_commentAry.empty())
        getCommentList();
}

void CommentListTab::tableRefresh()
{
    // A refresh drops a page still on its way.
    ++m_generation;
    // Must be cleared here: getCommentList would otherwise return at once, and the dropped request
    // no longer clears it. The old rows stay until the new page 1 is accepted.
    m_loading = false;
    m_page = 1;
    getCommentList();
}

void CommentListTab::getCommentList()
{
    if (m_loading)
        return;
    // A failed first page leaves the counter at 0, which is brought back to 1 here.
    if (m_page <= 0)
        m_page = 1;
    m_loading = true;
    // Page and generation are copied because the members may have moved on when the reply comes.
    const std::int32_t page = m_page;
    const std::uint64_t generation = m_generation;
    std::weak_ptr<CommentListTab> weakSelf = sharedAs<CommentListTab>();
    // Called once by either outcome. It returns null when the tab is gone or a refresh has raised
    // the generation, and then leaves m_loading alone, since the flag now belongs to the newer
    // request. Otherwise it frees the flag and returns a strong reference that keeps the tab alive
    // while the reply is handled.
    auto finished = [weakSelf, generation]() -> std::shared_ptr<CommentListTab> {
        auto self = weakSelf.lock();
        if (!self || self->m_generation != generation)
            return nullptr;
        self->m_loading = false;
        return self;
    };
    CommunityApi::getCommentList(m_gameid, page, pageSize,
        [finished, page](const Fnd::Json& reply) {
            if (auto self = finished())
                self->commentPageArrived(page, reply);
        },
        [finished, page](const HTTPError&) {
            // A failed page is asked for again by the next pull.
            if (auto self = finished(); self && self->m_page == page)
                self->m_page = page - 1;
        });
}

// A refused page shows the server's message, steps the counter back and leaves the rows as they
// are.
void CommentListTab::commentPageArrived(std::int32_t page, const Fnd::Json& reply)
{
    if (reply["state"].text() != "ok") {
        ToolClass::showMessage(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"])));
        if (m_page == page)
            m_page = page - 1;
        m_tableView->reloadData();
        return;
    }
    // The old rows go only after an accepted first page, so a failed refresh does not empty the
    // list.
    if (page == 1)
        m_commentAry.clear();
    const Fnd::Json& data = reply["data"];
    if (data.isArray()) {
        for (const auto& entry : data.items()) {
            auto comment = CommentModel::modelWithDict(entry);
            // Measured once on arrival and kept in the model, so scrolling does not measure the
            // text again.
            comment->cellHeight = commentCellHeight(*comment, m_replyLineGap);
            m_commentAry.push_back(comment);
        }
        // Twelve or more entries mean that another page may follow. With 11 or fewer the
        // end-of-list footer appears and pulling is switched off; an empty array counts as such a
        // short page.
        const bool more = data.size() > 11;
        m_tableView->setTableFooterView(more ? nullptr : m_tableFooter1);
        m_loadMore->setHidden(!more);
        m_tableView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
    } else {
        // Page 1 has cleared the rows above, so rows left here mean that a later page came without
        // an array: the list has simply ended. The other branch is a game without comments, which
        // gets the subclass's footer and background.
        if (!m_commentAry.empty()) {
            m_tableView->setTableFooterView(m_tableFooter1);
            m_tableView->setBackgroundColor(Gfx::Color::rgb(0xF2F2F2));
        } else if (page == 1) {
            m_tableView->setTableFooterView(m_tableFooter);
            m_tableView->setBackgroundColor(Gfx::Color::rgb(m_emptyBackground));
        }
        m_loadMore->setHidden(true);
    }
    m_tableView->reloadData();
}

// With content of 40, pictures and no replies, the result is 40 + 90 + 118 = 248. Two reply lines
// measured at 20 with a gap of 10 count 25 each, which gives 40 + 90 + 50 + 10 + 133 = 323. These
// sums must follow the layout of CommentCell.
double CommentListTab::commentCellHeight(const CommentModel& comment, double lineGap)
{
    // The row's own measures, so that the card and its action row fit the height exactly.
    double height = CommentCell::contentHeight(comment);
    if (!comment.pics.empty())
        height += 90;
    const auto block = CommentCell::replyLines(comment);
    if (block.heights.empty())
        return height + 118;
    // A line's measure includes the row's 5 points between lines; this tab's gap replaces them.
    double replyLines = 0;
    for (double line : block.heights)
        replyLines += line - 5 + lineGap;
    return height + replyLines + 10 + 133;
}

std::int64_t CommentListTab::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_commentAry.size());
}

std::shared_ptr<UI::TableViewCell> CommentListTab::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // A reused cell still carries its former row's data, so delegate, index path and comment are
    // set again on each call.
    auto cell = std::dynamic_pointer_cast<CommentCell>(table.dequeueReusableCellWithIdentifier(cellIdentifier));
    if (!cell)
        cell = CommentCell::make(cellIdentifier);
    cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    cell->setDelegate(sharedAs<CommentListTab>());
    cell->setIndexPath(indexPath);
    if (indexPath.row >= 0 && indexPath.row < static_cast<std::int64_t>(m_commentAry.size()))
        cell->setCommentModel(m_commentAry[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> CommentListTab::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(m_commentAry.size()))
        return 0;
    const auto& comment = *m_commentAry[static_cast<std::size_t>(indexPath.row)];
    // The height stored on arrival is preferred; a comment without one is measured with the same
    // gap.
    return comment.cellHeight ? *comment.cellHeight : commentCellHeight(comment, m_replyLineGap);
}

void CommentListTab::didSelectRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    // Done before the range check, so the highlight goes away even when nothing opens.
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= static_cast<std::int64_t>(m_commentAry.size()))
        return;
    if (auto host = commentHost())
        host->gameDetailCommentTable_toCommentDetail(m_commentAry[static_cast<std::size_t>(indexPath.row)], 0);
}

void CommentListTab::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }

// Needs a comment not yet liked and a logged-in player; without user data the host is asked to
// show the login instead. The second callback leads to the login as well, while a transport error
// changes nothing, so the player can tap again.
void CommentListTab::commentCell_giveZan(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& indexPath)
{
    if (!comment || comment->me_like != 0)
        return;
    if (!TempData::getuserdata()) {
        if (auto host = commentHost())
            host->gameDetailCommentTable_toLogin();
        return;
    }
    std::weak_ptr<CommentListTab> weakSelf = sharedAs<CommentListTab>();
    CommunityApi::giveCommentZan(comment->cid,
        [weakSelf, comment, indexPath](const Fnd::Json& reply) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Only an accepted like counts.
            if (reply["state"].text() != "ok") {
                ToolClass::showMessage(DetailTexts::converted(ToolClass::dataChangeString(reply["msg"])));
                return;
            }
            // The model changes only now, after acceptance; me_like then makes further taps on
            // this comment return early.
            comment->me_like = 1;
            comment->like_count += 1;
            const auto row = static_cast<std::size_t>(indexPath.row);
            if (indexPath.row >= 0 && row < self->m_commentAry.size()) {
                self->m_commentAry[row] = comment;
                self->m_tableView->reloadRowsAtIndexPaths({ indexPath });
            }
        },
        [weakSelf](const Fnd::Json&) {
            auto self = weakSelf.lock();
            if (auto host = self ? self->commentHost() : nullptr)
                host->gameDetailCommentTable_toLogin();
        },
        [](const HTTPError&) { });
}

// This and the two methods below pass the cell's request on unchanged and drop it when there is no
// host.
void CommentListTab::commentCell_toCommentIncome(const std::shared_ptr<CommentModel>& comment, std::int32_t type)
{
    if (auto host = commentHost())
        host->gameDetailCommentTable_toCommentIncome(comment, type);
}

void CommentListTab::commentCell_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move)
{
    if (auto host = commentHost())
        host->gameDetailCommentTable_toCommentDetail(comment, move);
}

void CommentListTab::commentCell_addComment(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index)
{
    if (auto host = commentHost())
        host->gameDetailCommentTable_addComment(comment, index);
}

// The table is the surface that scrolls together with the page. The pointer is not owning and is
// null until initWithFrame has run.
UI::ScrollView* CommentListTab::nestedList() const { return m_tableView.get(); }
