/*
 * Feeds a comment's reply lines to an embedded table and passes taps outward. setViewData stores
 * two parallel lists, heights in sizeAry and records in replyAry, and reloads; the table then asks
 * back for the row count, heights and cells by index. A link's tap travels from ReplyCell through
 * replyViewClick, and a row's selection goes to to_commentDetail.
 */
#include "screenparts/comments/ReplyView.h"

#include "kernel/models/CommentModel.h"
#include "screenparts/comments/ReplyCell.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/TableView.h"

namespace {

// Used both to look up and to create cells, so the two must stay the same for reuse to work.
constexpr const char* replyLineIdentifier = "CommentCell";

}

void ReplyView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    replyTable = UI::TableView::make(bounds());
    replyTable->setDataSource(sharedAs<ReplyView>());
    replyTable->setDelegate(sharedAs<ReplyView>());
    replyTable->setSeparatorStyle(UI::TableViewCellSeparatorStyle::None);
    replyTable->setScrollEnabled(false);
    replyTable->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    addSubview(replyTable);
}

void ReplyView::setViewData(const std::shared_ptr<CommentModel>&, const std::vector<double>& sAry,
    const std::vector<std::shared_ptr<CommentModel>>& rAry)
{
    // Reads the view's current frame, so the frame must be set before this call. A height of 100
    // gives a table 90 high at y = 5; at height 0 the inset would make the height negative.
    const Gfx::Rect frame = this->frame();
    replyTable->setFrame(frame.height() != 0 ? Gfx::Rect { 0, 5, frame.width(), frame.height() - 10 } : bounds());
    // Both lists must be in place before reloadData, because the callbacks read them.
    sizeAry = sAry;
    replyAry = rAry;
    replyTable->reloadData();
}

std::int64_t ReplyView::numberOfRowsInSection(UI::TableView&, std::int64_t)
{
    // Heights and lines come in pairs; a line without its height is not shown.
    return static_cast<std::int64_t>(std::min(replyAry.size(), sizeAry.size()));
}

std::shared_ptr<UI::TableViewCell> ReplyView::cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ReplyCell>(table.dequeueReusableCellWithIdentifier(replyLineIdentifier));
    if (!cell) {
        cell = ReplyCell::make(replyLineIdentifier);
        cell->setSelectionStyle(UI::TableViewCellSelectionStyle::None);
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= replyAry.size() || row >= sizeAry.size() || !replyAry[row])
        return cell;
    // The cell and its links carry the result of modelWithDict, so a click's receiver should not
    // compare it by pointer with the entry in replyAry.
    auto reply = CommentModel::modelWithDict(*replyAry[row]);
    cell->setCellData(reply, sizeAry[row]);
    std::weak_ptr<ReplyView> weakSelf = sharedAs<ReplyView>();
    // Set again each time a row is filled. The weak capture avoids a cycle, since this view owns
    // the table and its cells.
    cell->setNameClick([weakSelf](const std::shared_ptr<CommentModel>& record, int kind) {
        auto self = weakSelf.lock();
        if (self && self->replyViewClick)
            self->replyViewClick(record, kind);
    });
    return cell;
}

std::optional<double> ReplyView::heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    return row < sizeAry.size() ? sizeAry[row] : 0;
}

// The row is ignored: a tap on any line stands for the comment as a whole.
void ReplyView::didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&)
{
    if (to_commentDetail)
        to_commentDetail();
}
