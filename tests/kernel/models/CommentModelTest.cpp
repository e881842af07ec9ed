#include "kernel/models/CommentModel.h"
#include "kernel/models/UserModel.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

Fnd::Json replyDictionary()
{
    return Fnd::Json::object({ { "cid", "3112" }, { "rid", "5002" }, { "content", "礼包码在哪里领呀？" }, { "reply_time", "1729160000" },
        { "uid", "10004" }, { "touid", 10003 }, { "me_like", "1" }, { "like_count", 2 },
        { "community_info", Fnd::Json::object({ { "user_nickname", "小雨点" }, { "vip_level", 1 }, { "user_level", 33 } }) },
        { "to_community_info", Fnd::Json::object({ { "user_nickname", "星际旅人" } }) } });
}

// A record made from a record is an equal, separate one; a record's key-value form makes the
// same record again, its profiles included (the form a posted reply enters "reply_list" in).
TEST(CommentModel, CopiesAndKeyValuesKeepEveryField)
{
    TestSupport::TestEnvironment environment;
    auto source = CommentModel::modelWithDict(replyDictionary());
    auto copy = CommentModel::modelWithDict(*source);
    copy->content = "改过";
    copy->community_info->user_nickname = "别人";
    EXPECT_EQ(source->content, "礼包码在哪里领呀？");
    EXPECT_EQ(source->community_info->user_nickname, "小雨点");
    EXPECT_EQ(copy->cid, "3112");
    EXPECT_EQ(copy->me_like, 1);

    auto again = CommentModel::modelWithDict(source->keyValues());
    EXPECT_EQ(again->rid, "5002");
    EXPECT_EQ(again->reply_time, "1729160000");
    EXPECT_EQ(again->uid, 10004);
    EXPECT_EQ(again->touid, 10003);
    EXPECT_EQ(again->like_count, 2);
    ASSERT_TRUE(again->community_info && again->to_community_info);
    EXPECT_EQ(again->community_info->user_nickname, "小雨点");
    EXPECT_EQ(again->community_info->vip_level, 1);
    EXPECT_EQ(again->to_community_info->user_nickname, "星际旅人");

    // Missing keys leave the fields empty; pictures stay dictionaries.
    auto bare = CommentModel::modelWithDict(Fnd::Json::object({ { "pics", Fnd::Json::array({ Fnd::Json::object({ { "pic_path", "a.png" } }) }) } }));
    EXPECT_TRUE(bare->cid.isEmpty());
    EXPECT_FALSE(bare->community_info);
    EXPECT_FALSE(bare->cellHeight);
    EXPECT_EQ(bare->pics[0]["pic_path"].text(), "a.png");
    EXPECT_EQ(CommentModel::objectClassInArray().at("pics"), "ImageModel");
}

}
