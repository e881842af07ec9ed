#include "gamedetail/tabs/GameDetailCommentTable.h"

#include "community/CommentModel.h"
#include "gamedetail/tabs/GameDetailCommentTableDelegate.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"

struct GameDetailCommentTable::State {
    Fnd::Str gameid;
    std::vector<std::shared_ptr<CommentModel>> comments;
    std::shared_ptr<UI::TableView> table;
    std::shared_ptr<UI::RefreshFooter> loadMore;
    std::shared_ptr<UI::View> footer;
    std::shared_ptr<UI::View> footer1;
    std::int32_t page { 1 };
};

GameDetailCommentTable::GameDetailCommentTable() : m_state(std::make_unique<State>()) { }
GameDetailCommentTable::~GameDetailCommentTable() = default;

void GameDetailCommentTable::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    m_state->table = UI::TableView::make(Gfx::Rect { 0, 0, frame.width(), std::max(0.0, frame.height() - 40) });
    addSubview(m_state->table);
}

void GameDetailCommentTable::setGameid(const Fnd::Str& gameid) { m_state->gameid = gameid; }
const Fnd::Str& GameDetailCommentTable::gameid() const { return m_state->gameid; }
void GameDetailCommentTable::tableRefresh() { m_state->page = 1; }
void GameDetailCommentTable::getData() { }
void GameDetailCommentTable::getCommentList() { }
double GameDetailCommentTable::getCellHeight(const CommentModel&) { return 0; }
std::vector<std::shared_ptr<CommentModel>>& GameDetailCommentTable::commentAry() { return m_state->comments; }
const std::shared_ptr<UI::TableView>& GameDetailCommentTable::tableView() const { return m_state->table; }
std::int32_t GameDetailCommentTable::page() const { return m_state->page; }
const std::shared_ptr<UI::RefreshFooter>& GameDetailCommentTable::loadMore() const { return m_state->loadMore; }
const std::shared_ptr<UI::View>& GameDetailCommentTable::tableFooter() const { return m_state->footer; }
const std::shared_ptr<UI::View>& GameDetailCommentTable::tableFooter1() const { return m_state->footer1; }
UI::ScrollView* GameDetailCommentTable::nestedList() const { return m_state->table.get(); }
