/*
 * Sends a reply to a comment through the reply bar and follows it to the server and back. The bar
 * needs its comment set before sendReply(), and settle() has to run before the outcome is read. A
 * successful reply reaches the callback as a new CommentModel, then the bar is expected to be
 * empty and hidden; a second comment shows the reset and the refusal.
 */
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/SendReplyView.h"
#include "kernel/models/UserModel.h"
#include "platform/ui/TextView.h"
#include "tests/gamedetail/DetailTabsFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

namespace DetailTabsTests {

using SendReplyViewTest = DetailTabsFixture;

TEST_F(SendReplyViewTest, ReplyGoesToTheServerAndComesBack)
{
    logIn();
    auto bar = SendReplyView::make({ 0, 600, 375, 50 });
    host->view()->addSubview(bar);
    auto comment = CommentModel::modelWithDict(Fnd::Json::object({ { "cid", "3110" } }));
    bar->setCommentModel(comment);
    std::shared_ptr<CommentModel> received;
    bar->setReplySuccess([&](const std::shared_ptr<CommentModel>& reply) { received = reply; });
    // The surrounding spaces are deliberate: the reply comes back as "好的", so they are gone by the
    // time the callback gets it.
    bar->replyText()->setText("  好的 ");
    bar->sendReply();
    settle();
    ASSERT_EQ(requests("comment_reply_add").size(), 1u);
    // Stops here when no reply arrived, since the next lines dereference it.
    ASSERT_TRUE(received);
    EXPECT_EQ(received->content, "好的");
    EXPECT_EQ(received->community_info->user_nickname, "老玩家");
    EXPECT_EQ(bar->replyText()->text(), "");
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(toasts(), (std::vector<std::string> { "回复成功" }));

    // Another comment clears the text; an empty reply is refused with the server's message.
    bar->replyText()->setText("x");
    bar->setCommentModel(CommentModel::modelWithDict(Fnd::Json::object({ { "cid", "3112" } })));
    EXPECT_EQ(bar->replyText()->text(), "");
    bar->sendReply();
    settle();
    // back() is used because the earlier success toast is still in the list.
    EXPECT_EQ(toasts().back(), "请输入回复内容");
    TestSupport::expectRealFlow(server);
}

}
