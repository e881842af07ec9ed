#pragma once

#include "community/WriteCommentVCDelegate.h"
#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <memory>

// The write-a-comment screen of a game, presented full screen inside a BaseNavVC. Least
// form: the comment form itself is still to be built; `publishSuccess` tells the delegate
// that the server accepted a comment and dismisses the screen, as the form will.
class WriteCommentVC : public BaseVC {
public:
    UI_OBJECT(WriteCommentVC, BaseVC)

    void setGamename(const Fnd::Str& name) { gamename = name; }
    void setGameid(const Fnd::Str& id) { gameid = id; }
    void setDelegate(const std::shared_ptr<WriteCommentVCDelegate>& value) { delegate = value; }

    void publishSuccess();

    Fnd::Str gamename;
    Fnd::Str gameid;
    std::weak_ptr<WriteCommentVCDelegate> delegate;
};
