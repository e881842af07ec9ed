#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

class CommentModel;
class ShortVideoCommentViewDelegate;

// The Video tab's sheet of a game's comments. The panel itself is still to be built: today it
// holds its game and list and shows nothing.
class ShortVideoCommentView : public UI::View {
public:
    UI_OBJECT(ShortVideoCommentView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // Hides the panel; the list, the page and the game stay.
    void close();
    // Loads the list when it is empty.
    void getData();
    // Loads page 1 again.
    void tableRefresh();
    void getCommentList();
    // The row height of a comment.
    double getCellHeight(const std::shared_ptr<CommentModel>& comment);

    Fnd::Str gameid;
    Fnd::Str gamename;
    int page { 1 };
    std::vector<std::shared_ptr<CommentModel>> commentAry;
    std::weak_ptr<ShortVideoCommentViewDelegate> delegate;
};
