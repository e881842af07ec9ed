/*
 * Gives the list from CommentListTab its look for one kind of page: separator lines, 5 extra
 * points per reply line and a picture on white for an empty list.
 */
#include "gamedetail/tabs/GameDetailCommentTable.h"

#include "screenparts/views/DetailViews.h"
#include "gamedetail/tabs/GameDetailCommentTableDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"

GameDetailCommentTable::GameDetailCommentTable() : CommentListTab(5, 0xFFFFFF) { }
GameDetailCommentTable::~GameDetailCommentTable() = default;

void GameDetailCommentTable::initWithFrame(const Gfx::Rect& frame)
{
    CommentListTab::initWithFrame(frame);
    tableView()->setSeparatorStyle(UI::TableViewCellSeparatorStyle::SingleLine);
    const double width = DetailViews::screenWidth();
    const double pictureHeight = width * 260 / 720;
    // The box goes in first because the picture is added to tableFooter(). At width 360 the
    // picture is 130 high and the box 180.
    setTableFooter(DetailViews::box(nullptr, { 0, 0, width, pictureHeight + 50 }, 0xFFFFFF));
    DetailViews::picture(tableFooter().get(), { 0, 50, width, pictureHeight }, UI::Image::named("qj_none1"));
}

// Same 5 as in the constructor; change both together.
double GameDetailCommentTable::getCellHeight(const CommentModel& comment) { return commentCellHeight(comment, 5); }

std::shared_ptr<WelfareScrollDelegate> GameDetailCommentTable::commentHost() const { return delegate.lock(); }
