#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

class CommentModel;

namespace UI {
class TableView;
}

// The grey block of reply lines under a comment: a table that does not scroll, filled with the
// lines and heights its row chose. A link in a line reports its kind through replyViewClick
// (1 the author, 2 the answered user, 3 the view-all line); a tap elsewhere on a line runs
// to_commentDetail.
class ReplyView : public UI::View, public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    using ReplyViewClick = std::function<void(const std::shared_ptr<CommentModel>&, int kind)>;

    UI_OBJECT_IDENTITY(ReplyView, UI::View)
    static std::shared_ptr<ReplyView> make(const Gfx::Rect& frame = {}) { return makeView<ReplyView>(frame); }

    void initWithFrame(const Gfx::Rect& frame) override;
    // The table takes the view inset by 5 above and below (its bounds at height 0); the first
    // argument is not read.
    void setViewData(const std::shared_ptr<CommentModel>& comment, const std::vector<double>& sAry,
        const std::vector<std::shared_ptr<CommentModel>>& rAry);
    void setReplyViewClick(ReplyViewClick block) { replyViewClick = std::move(block); }
    void setTo_commentDetail(std::function<void()> block) { to_commentDetail = std::move(block); }

    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t section) override;
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override;

    std::shared_ptr<UI::TableView> replyTable;
    std::vector<double> sizeAry;
    std::vector<std::shared_ptr<CommentModel>> replyAry;
    ReplyViewClick replyViewClick;
    std::function<void()> to_commentDetail;
};
