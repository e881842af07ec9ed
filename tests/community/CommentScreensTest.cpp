#include "api/facades/CommunityApi.h"
#include "api/transport/HTTPError.h"
#include "community/CommentDetailVC.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/LevelView.h"
#include "community/MyCommentCell.h"
#include "community/MyCommentVC.h"
#include "community/ReplyCommentCell.h"
#include "screenparts/comments/SendReplyView.h"
#include "screenparts/comments/TypingLimit.h"
#include "community/WriteCommentVC.h"
#include "community/WriteCommentVCDelegate.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/web/QJWebVC.h"
#include "screenparts/pictures/QuillImagesCell.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "screenparts/views/QJGradientButton.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/services/BusyIndicatorStandIn.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/LabelInk.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace LedgerTests {

namespace {

class PublishListener : public WriteCommentVCDelegate {
public:
    void publishSuccess() override { ++told; }
    int told { 0 };
};

std::string repeated(const std::string& unit, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

}

class CommentScreensTest : public LedgerFixture {
protected:
    CommentScreensTest()
    {
        std::vector<Svc::PhotoAsset> library;
        for (int i = 0; i < 3; ++i)
            library.push_back({ "shot-" + std::to_string(i), Gfx::Image::make(Gfx::Bitmap(8, 6)), false });
        Svc::PhotoPickerStandIn::shared().setLibrary(library);
    }

    // Transfers, then the transitions.
    void flow()
    {
        settle();
        driver->advance(1.0);
        settle();
    }

    bool hasToast(const std::string& text) const
    {
        auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    std::shared_ptr<WriteCommentVC> presentWriter(const std::shared_ptr<PublishListener>& listener)
    {
        auto write = WriteCommentVC::make();
        write->setGamename(Fnd::Str("侠客行"));
        write->setGameid(Fnd::Str("102"));
        write->setDelegate(listener);
        auto wrapper = BaseNavVC::make(write);
        wrapper->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        navigation->presentViewController(wrapper, true);
        flow();
        return write;
    }

    void pickPhotos(WriteCommentVC& write, int count)
    {
        std::vector<std::string> choice;
        for (int i = 0; i < count; ++i)
            choice.push_back("shot-" + std::to_string(i));
        Svc::PhotoPickerStandIn::shared().setChoice(choice);
        auto& grid = write.pickerView;
        grid->collectionView->layoutIfNeeded();
        const auto items = grid->collectionView->numberOfItemsInSection(0);
        auto add = std::dynamic_pointer_cast<QuillImagesCell>(grid->collectionView->cellForItemAtIndexPath(UI::IndexPath::forItem(items - 1, 0)));
        ASSERT_TRUE(add);
        ASSERT_TRUE(driver->tap(add->imageView()));
        flow();
    }

    std::shared_ptr<CommentDetailVC> openDetail(const std::string& cid)
    {
        auto detail = CommentDetailVC::make();
        detail->setCid(Fnd::Str(cid));
        push(detail);
        flow();
        return detail;
    }

    std::shared_ptr<MyCommentVC> openMine(std::int32_t uid)
    {
        auto mine = MyCommentVC::make();
        mine->setUid(uid);
        push(mine);
        flow();
        return mine;
    }

    static std::shared_ptr<CommentModel> findReply(const CommentDetailVC& detail, const std::string& content)
    {
        for (const auto& reply : detail.replyAry)
            if (reply->content == content)
                return reply;
        return nullptr;
    }

    std::vector<std::string> commentIds(const MyCommentVC& mine) const
    {
        std::vector<std::string> ids;
        for (const auto& comment : mine.commentAry)
            ids.push_back(comment->cid.utf8());
        return ids;
    }
};

// demo002 writes a comment with two pictures: the sandbox keeps the decoded text and both
// pictures, the screen thanks and closes after telling its opener, and the game's comments and
// demo002's own list show the comment at once; the refused comment opens nothing, its link the
// refusal page.
TEST_F(CommentScreensTest, WrittenCommentReachesTheListsAndMyComments)
{
    logIn("demo002", "demo456");
    auto listener = std::make_shared<PublishListener>();
    auto write = presentWriter(listener);
    pickPhotos(*write, 2);
    const std::string text = "这款游戏的剧情和画面都很精彩值得推荐呀";
    EXPECT_EQ(write->contentText->frame(), (Gfx::Rect { 15, 65.5, UI::Screen::main().width() - 70, 100 }));
    write->contentText->insertText(text + "!");
    ASSERT_EQ(Fnd::Text16::length(write->contentText->text().utf8()), 20u);
    ASSERT_TRUE(write->publishBtn->isUserInteractionEnabled());
    ASSERT_TRUE(driver->tap(write->publishBtn));
    flow();

    auto sent = requests("comment_add");
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> parts;
    for (const auto& file : sent[0].files)
        parts.push_back(file.name);
    EXPECT_EQ(parts, (std::vector<std::string> { "upload_pic1", "upload_pic2" }));
    std::string stored;
    std::string pictures;
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT content, pics, verify_status FROM comments WHERE uid = 10002 ORDER BY comment_id DESC LIMIT 1");
        stored = Sandbox::Database::text(rows.at(0), "content");
        pictures = Sandbox::Database::text(rows.at(0), "pics");
    });
    EXPECT_EQ(stored, text + "!");
    EXPECT_NE(pictures.find("/upload/comment/"), std::string::npos);
    EXPECT_TRUE(hasToast("已提交，请等待审核！"));
    EXPECT_EQ(listener->told, 1);
    EXPECT_FALSE(navigation->presentedViewController());

    Fnd::Json firstPage;
    CommunityApi::getCommentList(Fnd::Str("102"), 1, 12, [&](const Fnd::Json& reply) { firstPage = reply; }, [](const HTTPError&) { });
    settle();
    ASSERT_TRUE(firstPage["data"].isArray());
    std::size_t listedPictures = 0;
    for (const auto& entry : firstPage["data"].items())
        if (entry["content"].text() == text + "!")
            listedPictures = entry["pics"].size();
    EXPECT_EQ(listedPictures, 2u);

    auto mine = openMine(10002);
    const auto ids = commentIds(*mine);
    ASSERT_GE(ids.size(), 4u);
    const auto written = std::find_if(mine->commentAry.begin(), mine->commentAry.end(),
        [&](const std::shared_ptr<CommentModel>& comment) { return comment->content == text + "!"; });
    ASSERT_NE(written, mine->commentAry.end());
    EXPECT_EQ((*written)->verify_status, 0);
    EXPECT_NE(std::find(ids.begin(), ids.end(), "3203"), ids.end());
    EXPECT_EQ(driver->textOf(*mine->nameLab), "老玩家");

    // The refused comment opens nothing; its link opens the refusal rules.
    const auto refused = static_cast<std::int64_t>(std::find(ids.begin(), ids.end(), "3203") - ids.begin());
    mine->didSelectRowAtIndexPath(*mine->commentTable, UI::IndexPath::forRow(refused, 0));
    flow();
    EXPECT_EQ(navigation->topViewController(), mine);
    mine->commentTable->scrollToRowAtIndexPath(UI::IndexPath::forRow(refused, 0), UI::TableViewScrollPosition::Top, false);
    mine->commentTable->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<MyCommentCell>(mine->commentTable->cellForRowAtIndexPath(UI::IndexPath::forRow(refused, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->mask->isHidden());
    EXPECT_TRUE(row->zanView->isHidden());
    ASSERT_TRUE(driver->tap(row->desBtn));
    flow();
    auto web = std::dynamic_pointer_cast<QJWebVC>(navigation->topViewController());
    ASSERT_TRUE(web);
    EXPECT_NE(web->webURL.utf8().find("/index.php/gf/comment"), std::string::npos);
    navigation->popViewController(false);
    flow();

    // The new comment, waiting for review, opens its detail.
    mine->didSelectRowAtIndexPath(*mine->commentTable, UI::IndexPath::forRow(written - mine->commentAry.begin(), 0));
    flow();
    auto detail = std::dynamic_pointer_cast<CommentDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cid, (*written)->cid);
    TestSupport::expectRealFlow(server);
}

// Until a good first page the header has no name or counts and there are no rows; a failed
// (HTTP 500) and a refused page leave it so, the refused one with its message. A first page
// without a list shows the empty-list view, one with an empty list no rows and no such view.
TEST_F(CommentScreensTest, MyCommentsBeforeAGoodFirstPageAndAfterShortOnes)
{
    TestSupport::putReply(server, "comment_user_list", TestSupport::ReplyKind::ServerError);
    auto mine = MyCommentVC::make();
    mine->setUid(10001);
    (void)mine->view();
    const auto bare = [&mine] {
        EXPECT_EQ(mine->nameLab->text().utf8(), "");
        EXPECT_EQ(mine->zanNumLab->text().utf8(), "");
        EXPECT_EQ(mine->commentNumLab->text().utf8(), "");
        EXPECT_EQ(mine->numberOfRowsInSection(*mine->commentTable, 0), 0);
        EXPECT_NE(mine->commentTable->tableFooterView().get(), mine->footView().get());
    };
    {
        SCOPED_TRACE("before the reply");
        bare();
    }
    push(mine);
    flow();
    {
        SCOPED_TRACE("after a failed page");
        bare();
    }
    const auto refresh = [&] {
        mine->commentTable->refreshHeader()->refreshingBlock()();
        flow();
    };
    answer("comment_user_list", R"({"state":"error","msg":"点评加载失败"})");
    refresh();
    {
        SCOPED_TRACE("after a refused page");
        bare();
        EXPECT_TRUE(hasToast("点评加载失败"));
    }

    answer("comment_user_list", R"({"state":"ok","msg":"","data":{"community_info":{"user_nickname":"老玩家","comment_count":"0"}}})");
    refresh();
    EXPECT_EQ(mine->nameLab->text().utf8(), "老玩家");
    EXPECT_EQ(mine->numberOfRowsInSection(*mine->commentTable, 0), 0);
    EXPECT_EQ(mine->commentTable->tableFooterView().get(), mine->footView().get()) << "no list: the empty-list view";
    answer("comment_user_list", R"({"state":"ok","msg":"","data":{"community_info":{"user_nickname":"老玩家"},"list":[]}})");
    refresh();
    EXPECT_EQ(mine->numberOfRowsInSection(*mine->commentTable, 0), 0);
    EXPECT_NE(mine->commentTable->tableFooterView().get(), mine->footView().get()) << "an empty list: no empty-list view";
    EXPECT_TRUE(mine->loadMore->isHidden());
}

// The detail has no comment header and asks for no replies until the comment itself comes: not
// before its reply, nor after a failed (HTTP 500) or refused one. A reply list that is not a list
// shows the empty picture under the comment.
TEST_F(CommentScreensTest, DetailBeforeTheCommentAndAfterAShortReplyList)
{
    TestSupport::putReply(server, "comment_info", TestSupport::ReplyKind::ServerError);
    auto detail = CommentDetailVC::make();
    detail->setCid(Fnd::Str("3112"));
    (void)detail->view();
    const auto bare = [&detail, this] {
        EXPECT_FALSE(detail->headView);
        EXPECT_TRUE(detail->replyAry.empty());
        EXPECT_EQ(detail->replyTable->numberOfRowsInSection(0), 0);
        EXPECT_TRUE(requests("comment_reply_list").empty());
    };
    {
        SCOPED_TRACE("before the reply");
        bare();
    }
    push(detail);
    flow();
    {
        SCOPED_TRACE("after a failed reply");
        bare();
    }
    const auto real = server.handlers().find("comment_info");
    ASSERT_TRUE(real);
    answer("comment_info", R"({"state":"error","msg":"点评已删除"})");
    detail->getCommentDetail();
    flow();
    {
        SCOPED_TRACE("after a refused reply");
        bare();
        EXPECT_TRUE(hasToast("点评已删除"));
    }

    server.handlers().add("comment_info", *real);
    answer("comment_reply_list", R"({"state":"ok","msg":"","data":"none"})");
    detail->getCommentDetail();
    flow();
    ASSERT_TRUE(detail->headView);
    EXPECT_EQ(requests("comment_reply_list").size(), 1u);
    EXPECT_TRUE(detail->replyAry.empty());
    EXPECT_EQ(detail->replyTable->tableFooterView().get(), detail->footView().get());
    EXPECT_EQ(detail->noneImg()->image(), UI::Image::named("qj_none1"));
}

// Somebody else's comments leave out the refused one.
TEST_F(CommentScreensTest, OthersDoNotSeeARefusedComment)
{
    auto mine = openMine(10002);
    const auto ids = commentIds(*mine);
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "3203"), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "3201"), ids.end());
    TestSupport::expectRealFlow(server);
}

// The publish button wakes at 15 units; 14 are refused on the client; blank text reaches the
// server trimmed and its refusal shows in the indicator's error state for 1.5 s.
TEST_F(CommentScreensTest, WriteScreenLengthRulesAndRefusal)
{
    auto listener = std::make_shared<PublishListener>();
    auto write = presentWriter(listener);
    write->contentText->insertText(repeated("字", 14));
    EXPECT_FALSE(write->publishBtn->isUserInteractionEnabled());
    write->publistComment();
    flow();
    EXPECT_TRUE(hasToast("点评内容不能少于15字"));
    EXPECT_TRUE(requests("comment_add").empty());

    write->contentText->setText("");
    write->contentText->insertText(repeated(" ", 15));
    EXPECT_TRUE(write->publishBtn->isUserInteractionEnabled());
    write->publistComment();
    settle();
    ASSERT_EQ(requests("comment_add").size(), 1u);
    auto& busy = Svc::BusyIndicatorStandIn::shared();
    EXPECT_TRUE(busy.isVisible());
    EXPECT_TRUE(busy.isError());
    EXPECT_EQ(busy.text(), "请输入点评内容");
    driver->advance(1.6);
    settle();
    EXPECT_FALSE(busy.isVisible());
    EXPECT_EQ(listener->told, 0);
    EXPECT_TRUE(navigation->presentedViewController());

    // 500 units at most, and a cut never splits an emoji.
    write->contentText->setText(Fnd::Str(repeated("好", 499)));
    write->contentText->insertText("😀");
    EXPECT_EQ(write->contentText->text().utf8(), repeated("好", 499));
    TestSupport::expectRealFlow(server);
}

// Back: pictures alone close at once; any text, one space too, asks first.
TEST_F(CommentScreensTest, BackAsksOnlyWithText)
{
    auto listener = std::make_shared<PublishListener>();
    auto write = presentWriter(listener);
    pickPhotos(*write, 2);
    ASSERT_EQ(write->pickerView->selectedPhotos.size(), 2u);
    write->back();
    flow();
    EXPECT_FALSE(navigation->presentedViewController());

    write = presentWriter(listener);
    write->contentText->insertText(" ");
    write->back();
    flow();
    auto alert = std::dynamic_pointer_cast<UI::AlertController>(write->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "退出此次编辑？");
    TestSupport::expectRealFlow(server);
}

// Comment 3112: header with its pictures and replies; a reply through the bar shows after the
// first page is loaded again; a reply to a reply names its addressee as a link; a reply like
// counts once; a like the sandbox refuses shows its message and leaves the count; a comment
// already liked sends no like.
TEST_F(CommentScreensTest, DetailRepliesAndLikes)
{
    logIn("demo002", "demo456");
    auto detail = openDetail("3112");
    ASSERT_TRUE(detail->commentNewModel);
    EXPECT_EQ(detail->title(), detail->commentNewModel->gamename);
    EXPECT_EQ(detail->photoView->frame().height(), 90);
    EXPECT_DOUBLE_EQ(detail->headView->frame().height(), CommentDetailVC::headerHeight(*detail->commentNewModel));
    const std::size_t before = detail->replyAry.size();
    ASSERT_GT(before, 0u);

    detail->replyToComment();
    EXPECT_FALSE(detail->downView->isHidden());
    EXPECT_EQ(detail->placeLab->text(), "回复Ta");
    detail->replyText->insertText("谢谢分享");
    ASSERT_TRUE(driver->tap(detail->sendBtn));
    flow();
    EXPECT_TRUE(hasToast("回复成功"));
    EXPECT_EQ(detail->replyAry.size(), before + 1);
    EXPECT_TRUE(findReply(*detail, "谢谢分享"));
    EXPECT_EQ(detail->placeLab->text(), "向Ta请教...");

    // A reply to the first reply.
    const auto first = detail->replyAry.front();
    const std::string nick = first->community_info->user_nickname.utf8();
    detail->replyToReply(0);
    EXPECT_EQ(detail->placeLab->text(), "回复：" + nick);
    detail->replyText->insertText("同意");
    detail->sendReply();
    flow();
    auto sent = requests("comment_reply_add");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].decoded->value("torid"), first->rid.utf8());
    const auto answer = findReply(*detail, "同意");
    ASSERT_TRUE(answer);
    EXPECT_EQ(ReplyCommentCell::answeredName(*answer), nick);
    auto cell = ReplyCommentCell::make("ReplyCommentCell");
    cell->setCommentModel(answer);
    ASSERT_EQ(cell->contentLab->links().size(), 1u);
    const auto range = cell->contentLab->links()[0].range;
    const std::string line = cell->contentLab->attributedText()->string();
    EXPECT_EQ(Fnd::Text16::substring(line, { range.location, range.length }), nick + "：");
    EXPECT_EQ(line.rfind("回复", 0), 0u);

    // A reply like counts once.
    auto liked = detail->replyAry.front();
    const int likes = liked->like_count;
    auto row = std::dynamic_pointer_cast<ReplyCommentCell>(detail->cellForRowAtIndexPath(*detail->replyTable, UI::IndexPath::forRow(0, 0)));
    row->zanReply();
    settle();
    EXPECT_EQ(detail->replyAry.front()->like_count, likes + 1);
    row->zanReply();
    settle();
    EXPECT_EQ(requests("comment_reply_like").size(), 1u);

    // The same like already sent elsewhere: the sandbox refuses it, the count stays.
    const int commentLikes = detail->commentNewModel->like_count;
    CommunityApi::giveCommentZan(Fnd::Str("3112"), [](const Fnd::Json&) { }, [](const Fnd::Json&) { }, [](const HTTPError&) { });
    settle();
    detail->giveZan();
    settle();
    EXPECT_TRUE(hasToast("您已经点过赞了"));
    EXPECT_EQ(detail->commentNewModel->like_count, commentLikes);

    // Opened again, the comment shows the user's like: its like button sends nothing.
    auto again = openDetail("3112");
    ASSERT_TRUE(again->commentNewModel);
    ASSERT_EQ(again->commentNewModel->me_like, 1);
    const std::size_t likesSent = requests("comment_like").size();
    ASSERT_TRUE(driver->tap(again->zanBtn));
    settle();
    EXPECT_EQ(requests("comment_like").size(), likesSent);
    TestSupport::expectRealFlow(server);
}

// A comment without replies: "回复 0" and no badge; a reply sent from the detail reloads the
// comment, so the header says "回复 1" and the badge shows 1 again.
TEST_F(CommentScreensTest, SentReplyUpdatesTheCountAndTheBadge)
{
    logIn("demo002", "demo456");
    auto detail = openDetail("3111");
    ASSERT_TRUE(detail->commentNewModel);
    ASSERT_EQ(detail->commentNewModel->reply_count, 0);
    EXPECT_EQ(detail->msgLab->text().utf8().rfind("回复 0 ", 0), 0u) << detail->msgLab->text().utf8();
    EXPECT_EQ(detail->msgLab->font(), Gfx::Font::system(12));
    EXPECT_TRUE(detail->commentNumLab->isHidden());

    detail->replyToComment();
    detail->replyText->insertText("第一条回复");
    ASSERT_TRUE(driver->tap(detail->sendBtn));
    flow();
    EXPECT_TRUE(findReply(*detail, "第一条回复"));
    EXPECT_EQ(detail->commentNewModel->reply_count, 1);
    EXPECT_EQ(detail->msgLab->text().utf8().rfind("回复 1 ", 0), 0u) << detail->msgLab->text().utf8();
    EXPECT_FALSE(detail->commentNumLab->isHidden());
    EXPECT_EQ(detail->commentNumLab->text(), "1");
    TestSupport::expectRealFlow(server);
}

// The reply bar's cap: 145 typed take 5 of a paste of 10; with 149 a pasted emoji inserts
// nothing; the draft stays for the same comment and goes for another; "no_login" keeps it and
// opens nothing.
TEST_F(CommentScreensTest, ReplyBarCapAndDraft)
{
    auto host = BaseVC::make();
    push(host);
    auto bar = SendReplyView::make(host->view()->bounds());
    host->view()->addSubview(bar);
    auto comment = CommentModel::modelWithDict(Fnd::Json::object({ { "cid", "3112" } }));
    bar->setCommentModel(comment);
    auto& text = *bar->replyText();

    struct Case {
        std::string typed;
        std::string pasted;
        std::string expected;
    };
    const Case cases[] = {
        { repeated("a", 145), "0123456789", repeated("a", 145) + "01234" },
        { repeated("a", 149), "😀", repeated("a", 149) },
        { repeated("a", 148), "😀😀", repeated("a", 148) + "😀" },
        { repeated("a", 150), "b", repeated("a", 150) },
    };
    for (const auto& one : cases) {
        text.setText(Fnd::Str(one.typed));
        text.insertText(one.pasted);
        EXPECT_EQ(text.text().utf8(), one.expected) << one.typed.size() << " + " << one.pasted;
    }

    text.setText(Fnd::Str("草稿"));
    bar->hiddenSelf();
    bar->setHidden(false);
    bar->setCommentModel(CommentModel::modelWithDict(Fnd::Json::object({ { "cid", "3112" } })));
    EXPECT_EQ(text.text().utf8(), "草稿");
    bar->setCommentModel(CommentModel::modelWithDict(Fnd::Json::object({ { "cid", "3111" } })));
    EXPECT_EQ(text.text().utf8(), "");
    EXPECT_FALSE(bar->placeLab()->isHidden());

    // A session the sandbox no longer knows: "no_login" keeps the draft and opens nothing.
    text.setText(Fnd::Str("还在"));
    sql("DELETE FROM sessions");
    bar->sendReply();
    flow();
    EXPECT_EQ(requests("comment_reply_add").size(), 1u);
    EXPECT_EQ(text.text().utf8(), "还在");
    EXPECT_EQ(navigation->topViewController(), host);
    EXPECT_FALSE(navigation->presentedViewController());
    TestSupport::expectRealFlow(server);
}

// The placeholder keeps the frame it is given: 35 high (50 below a width of 375) holds one line of
// 13-point text in its CJK line height (18.2) where its text needs two (three on a narrow
// screen), so it shows what fits and ends with the cut. The reward line above shrinks its font
// to fit its width.
TEST_F(CommentScreensTest, PlaceholderShowsTheLinesItsFrameHolds)
{
    auto listener = std::make_shared<PublishListener>();
    auto write = presentWriter(listener);
    const double W = UI::Screen::main().width();
    auto place = std::dynamic_pointer_cast<UI::Label>(
        driver->viewWithText("围绕游戏画面、玩法、操作、氪金等方面发表你对 该游戏的真实看法和体验！（欢迎原创哦~）"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->frame(), Gfx::Rect(3, 5, W - 70, W < 375 ? 50 : 35));
    EXPECT_EQ(place->numberOfLines(), 0);
    EXPECT_FALSE(place->adjustsFontSizeToFitWidth());
    const double lineHeight = 13 * 1.4;
    const auto whole = TestSupport::LabelInk::whole(*place, place->font());
    const auto shown = TestSupport::LabelInk::of(*place);
    EXPECT_TRUE(shown.insideBounds(*place));
    const int linesShown = static_cast<int>(place->frame().height() / lineHeight);
    EXPECT_GT(whole.bottom - whole.top, linesShown * lineHeight);
    EXPECT_LT(shown.bottom - shown.top, linesShown * lineHeight);
    EXPECT_LT(shown.pixels, whole.pixels);

    auto reward = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("优质点评有奖，单日最高奖500积分！"));
    ASSERT_TRUE(reward);
    EXPECT_TRUE(reward->adjustsFontSizeToFitWidth());
}

// The writer's look by membership level: a member (1 and up) in gold with the badge 3 after the
// name and the level after the badge; others in grey-black, the level right after the name.
TEST_F(CommentScreensTest, ReplyRowWriterByMembershipLevel)
{
    const std::pair<Fnd::Json, bool> cases[] = {
        { Fnd::Json(1), true }, { Fnd::Json(0), false }, { Fnd::Json(7), true }, { Fnd::Json(-1), false }, { Fnd::Json(), false },
    };
    auto cell = ReplyCommentCell::make("ReplyCommentCell");
    for (const auto& [level, member] : cases) {
        SCOPED_TRACE(level.description());
        Fnd::Json::ObjectType info { { "user_nickname", Fnd::Json("星际旅人") } };
        if (!level.isNull())
            info["vip_level"] = level;
        cell->setCommentModel(CommentModel::modelWithDict(Fnd::Json::object({ { "content", "一条回复" }, { "community_info", Fnd::Json(info) } })));
        EXPECT_EQ(cell->nameLab->textColor(), Gfx::Color::rgb(member ? 0xE2A435 : 0x333333));
        EXPECT_EQ(cell->vipIcon->isHidden(), !member);
        if (member)
            EXPECT_DOUBLE_EQ(cell->vipIcon->frame().x(), cell->nameLab->frame().maxX() + 3);
        EXPECT_DOUBLE_EQ(cell->levelView->frame().x(), member ? cell->vipIcon->frame().maxX() : cell->nameLab->frame().maxX());
    }
}

// A my-comment row by review state, reward and like: -1 alone is refused (the veil, stamp and
// link; no counts or badge, reward or not); any other state shows the counts and, with a reward
// other than 0, the badge; me_like 1 alone is liked.
TEST_F(CommentScreensTest, MyCommentRowByReviewRewardAndLike)
{
    struct Case {
        const char* fields;
        bool refused;
        const char* badge;
        bool liked;
    };
    const Case cases[] = {
        { R"({"verify_status":-1,"reward_integral":20,"me_like":1})", true, nullptr, true },
        { R"({"verify_status":-1,"reward_integral":0})", true, nullptr, false },
        { R"({"verify_status":0,"reward_integral":20,"me_like":0})", false, "  积分+20", false },
        { R"({"verify_status":1,"reward_integral":0,"me_like":1})", false, nullptr, true },
        { R"({"verify_status":2,"reward_integral":-5,"me_like":2})", false, "  积分+-5", false },
        { R"({"verify_status":-2,"me_like":-1})", false, nullptr, false },
        { R"({})", false, nullptr, false },
    };
    auto cell = MyCommentCell::make("MyCommentCell");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.fields);
        Fnd::Json record = Fnd::Json::parse(test.fields);
        record.set("content", "好游戏");
        cell->setCommentModel(CommentModel::modelWithDict(record));
        EXPECT_EQ(cell->mask->isHidden(), !test.refused);
        EXPECT_EQ(cell->notImg->isHidden(), !test.refused);
        EXPECT_EQ(cell->desBtn->isHidden(), !test.refused);
        EXPECT_EQ(cell->zanView->isHidden(), test.refused);
        EXPECT_EQ(cell->pointLab->isHidden(), test.badge == nullptr);
        EXPECT_EQ(cell->youLab->isHidden(), test.badge == nullptr);
        if (test.badge)
            EXPECT_EQ(cell->pointLab->text().utf8(), test.badge);
        EXPECT_EQ(cell->zanBtn->image(), UI::Image::named(test.liked ? "qoa_home_zanColor" : "qoa_home_zan"));
        EXPECT_EQ(cell->zanLab2->textColor(), Gfx::Color::rgb(test.liked ? 0x288DFF : 0x999999));
    }
}

// Row and header heights: a reply row is t + 89 with its separator at the bottom; the detail
// header adds 0, 90 or 180 for the pictures; a my-comment row 90 more with pictures.
TEST_F(CommentScreensTest, Heights)
{
    const double W = UI::Screen::main().width();
    auto reply = CommentModel::modelWithDict(Fnd::Json::object({ { "content", "一条回复" },
        { "community_info", Fnd::Json::object({ { "user_nickname", "星际旅人" }, { "vip_level", 1 } }) },
        { "to_community_info", Fnd::Json::object({ { "user_nickname", "小雨点" } }) }, { "like_count", 12 } }));
    auto cell = ReplyCommentCell::make("ReplyCommentCell");
    cell->setCommentModel(reply);
    const double t = ReplyCommentCell::contentHeight(*reply);
    EXPECT_GT(t, 0);
    EXPECT_DOUBLE_EQ(cell->contentLab->frame().height(), t);
    EXPECT_DOUBLE_EQ(cell->zanLab->frame().maxX(), W - 20);
    EXPECT_DOUBLE_EQ(cell->zanBtn->frame().x(), cell->zanLab->frame().x() - 25);
    EXPECT_DOUBLE_EQ(cell->levelView->frame().x(), cell->vipIcon->frame().maxX());

    auto plain = CommentModel::modelWithDict(Fnd::Json::object({ { "content", "一条回复" },
        { "to_community_info", Fnd::Json::object({ { "user_nickname", "" } }) } }));
    cell->setCommentModel(plain);
    EXPECT_TRUE(cell->contentLab->links().empty());
    EXPECT_TRUE(cell->zanLab->isHidden());
    EXPECT_DOUBLE_EQ(cell->zanBtn->frame().x(), W - 45);

    auto withPictures = [](int count) {
        Fnd::Json pics = Fnd::Json::array({});
        for (int i = 0; i < count; ++i)
            pics.push_back(Fnd::Json::object({ { "pic_path", "p" }, { "high_pic_path", "p" } }));
        return CommentModel::modelWithDict(Fnd::Json::object({ { "content", "评论内容" }, { "pics", pics } }));
    };
    const double bare = CommentDetailVC::headerHeight(*withPictures(0));
    EXPECT_DOUBLE_EQ(CommentDetailVC::headerHeight(*withPictures(3)), bare + 90);
    EXPECT_DOUBLE_EQ(CommentDetailVC::headerHeight(*withPictures(4)), bare + 180);
    EXPECT_DOUBLE_EQ(MyCommentCell::rowHeight(*withPictures(1)), MyCommentCell::rowHeight(*withPictures(0)) + 90);
    // A my-comment row ends as far under its like bar as its avatar stands under the row's top.
    auto mine = MyCommentCell::make("MyCommentCell");
    for (int pictures : { 0, 1 }) {
        SCOPED_TRACE(pictures);
        auto comment = withPictures(pictures);
        mine->setCommentModel(comment);
        ASSERT_TRUE(mine->headImg->superview());
        EXPECT_DOUBLE_EQ(MyCommentCell::rowHeight(*comment) - mine->zanView->frame().maxY(), mine->headImg->superview()->frame().minY());
    }
}

// Cuts stop before a surrogate pair they would split.
TEST(TypingLimit, PrefixNeverSplitsAPair)
{
    EXPECT_EQ(TypingLimit::prefix("ab😀c", 3), "ab");
    EXPECT_EQ(TypingLimit::prefix("ab😀c", 4), "ab😀");
    EXPECT_EQ(TypingLimit::prefix("😀", 1), "");
    EXPECT_EQ(TypingLimit::prefix("abc", 10), "abc");
}

}
