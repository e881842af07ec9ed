#include "gamedetail/tabs/BTWelfareTableView.h"

#include "community/CommentModel.h"
#include "core/models/GameModel.h"
#include "gamedetail/tabs/BTWelfareTableViewDelegate.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

BTWelfareTableView::BTWelfareTableView() = default;
BTWelfareTableView::~BTWelfareTableView() = default;

void BTWelfareTableView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_tableView = UI::TableView::make(Gfx::Rect { 0, 0, frame.width(), std::max(0.0, frame.height() - 40) });
    addSubview(m_tableView);
}

void BTWelfareTableView::setGameModel(const std::shared_ptr<GameModel>& game) { m_gameModel = game; }

void BTWelfareTableView::getData()
{
    if (m_commentAry.empty())
        getCommentList();
}

void BTWelfareTableView::tableRefresh()
{
    m_page = 1;
    getCommentList();
}

void BTWelfareTableView::getCommentList() { }

double BTWelfareTableView::getCellHeight(const CommentModel&) { return 0; }

std::int64_t BTWelfareTableView::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    return static_cast<std::int64_t>(m_commentAry.size());
}

std::shared_ptr<UI::TableViewCell> BTWelfareTableView::cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    return UI::TableViewCell::make();
}

std::optional<double> BTWelfareTableView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { return 0; }

void BTWelfareTableView::didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) { }

void BTWelfareTableView::scrollViewDidScroll(UI::ScrollView& list) { nestedListDidScroll(list); }

void BTWelfareTableView::commentCell_giveZan(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) { }

void BTWelfareTableView::commentCell_toCommentIncome(const std::shared_ptr<CommentModel>& comment, std::int32_t type)
{
    if (auto host = delegate.lock())
        host->gameDetailCommentTable_toCommentIncome(comment, type);
}

void BTWelfareTableView::commentCell_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move)
{
    if (auto host = delegate.lock())
        host->gameDetailCommentTable_toCommentDetail(comment, move);
}

void BTWelfareTableView::commentCell_addComment(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& index)
{
    if (auto host = delegate.lock())
        host->gameDetailCommentTable_addComment(comment, index);
}

UI::ScrollView* BTWelfareTableView::nestedList() const { return m_tableView.get(); }
