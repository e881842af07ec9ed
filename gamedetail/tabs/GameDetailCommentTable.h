#pragma once

#include "gamedetail/tabs/CommentListTab.h"
#include "platform/foundation/Str.h"

#include <memory>

class CommentModel;
class GameDetailCommentTableDelegate;

// The comment tab of the per-type detail pages: the players' comments on one game
// (CommentListTab), loaded by `tableRefresh` and by pulling up at the end of the list, with
// separator lines and, when the game has no comment, a picture on white. The list fills the
// view but its bottom 40 points. It scrolls with its page as one surface (NestedScrollTab).
class GameDetailCommentTable : public CommentListTab {
public:
    UI_OBJECT(GameDetailCommentTable, CommentListTab)

    GameDetailCommentTable();
    ~GameDetailCommentTable() override;
    void initWithFrame(const Gfx::Rect& frame) override;

    std::weak_ptr<GameDetailCommentTableDelegate> delegate;
    void setDelegate(const std::shared_ptr<GameDetailCommentTableDelegate>& value) { delegate = value; }
    void setGameid(const Fnd::Str& gameid) { setCommentGameid(gameid); }
    const Fnd::Str& gameid() const { return commentGameid(); }

    // The row height of a comment: its text, pictures and reply lines (5 points each).
    static double getCellHeight(const CommentModel& comment);

protected:
    std::shared_ptr<WelfareScrollDelegate> commentHost() const override;
};
