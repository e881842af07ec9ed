#include "sandbox/actions/Actions.h"

#include "sandbox/actions/ActionShapes.h"

namespace Sandbox {

// Comments, replies, likes, questions and answers, and the homepage lists.
void registerCommunityActions(HandlerRegistry& registry)
{
    ActionShapes::addList(registry, {
        "community_game_track",
        "comment_reply_list",
        "comment_my_question_list",
        "comment_my_answer_list",
    });
    ActionShapes::addObject(registry, {
        "comment_add",
        "comment_reply_like",
        "comment_info",
        "comment_user_list",
        "comment_game_question_list",
        "comment_question_add",
        "comment_question_info",
        "comment_answer_add",
        "comment_answer_like",
        "comment_answer_invite",
        "comment_question_solve",
    });
}

}
