#include "community/CommentCell.h"
#include "community/CommentModel.h"
#include "platform/ui/Button.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A reused row shows the next comment: the pictures and reply lines of the one before go.
TEST(CommentCell, ReuseReplacesPicturesAndReplies)
{
    TestSupport::TestEnvironment environment;
    auto cell = CommentCell::make("CommentCell");
    auto withAll = [](const char* cid, int pictures, int replies) {
        Fnd::Json pics = Fnd::Json::array({});
        for (int i = 0; i < pictures; ++i)
            pics.push_back("https://web.sandbox.test/img/shot/1.png");
        Fnd::Json list = Fnd::Json::array({});
        for (int i = 0; i < replies; ++i)
            list.push_back(Fnd::Json::object({ { "content", "好" }, { "community_info", Fnd::Json::object({ { "user_nickname", "甲" } }) } }));
        return CommentModel::modelWithDict(
            Fnd::Json::object({ { "cid", cid }, { "content", "评论" }, { "pics", pics }, { "reply_list", list }, { "like_count", 4 } }));
    };
    cell->setCommentModel(withAll("1", 3, 3));
    cell->setCommentModel(withAll("2", 2, 1));
    cell->setCommentModel(withAll("3", 0, 0));
    EXPECT_EQ(cell->commentModel()->cid, "3");
    EXPECT_EQ(cell->zanBtn()->currentTitle(), "4");
    std::size_t pictures = 0;
    for (const auto& child : cell->contentView()->subviews())
        if (child->isHidden())
            ++pictures;
    // Both the picture strip and the reply block are hidden for a comment without them.
    EXPECT_EQ(pictures, 2u);
}

}
