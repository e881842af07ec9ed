#pragma once

#include "gamedetail/tabs/WelfareScrollDelegate.h"

// The owner of the comment tab (GameDetailCommentTable): its rows' requests to log in, open a
// comment, open a user's homepage and reply.
class GameDetailCommentTableDelegate : public virtual WelfareScrollDelegate { };
