/*
 * Checks a comment row and the reply lines inside it: texts, link ranges, colours, heights and the
 * calls that taps produce. Records are built as JSON and turned into a CommentModel; show()
 * measures the row with the comment list's own rule and puts it on screen, while the reply line
 * test fills a ReplyCell directly. Taps end in the recording host as short strings, or for a
 * single reply line in a click callback that runs on a later turn of the run loop. For that reason
 * the tests let the loop run before they compare calls.
 */
#include "screenparts/comments/CommentCell.h"
#include "screenparts/comments/CommentCellDelegate.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/CommentRuleView.h"
#include "screenparts/comments/LevelView.h"
#include "screenparts/comments/ReplyCell.h"
#include "screenparts/comments/ReplyView.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/CommentListTab.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/support/ScreensFixture.h"

#include <string>
#include <vector>

namespace {

Fnd::Json profile(const std::string& nickname, int vip = 0, int uid = 10003)
{
    return Fnd::Json::object({ { "uid", uid }, { "user_nickname", nickname }, { "vip_level", vip }, { "user_level", 12 } });
}

// A reply entry; `to` null: no answered user.
Fnd::Json reply(const std::string& author, const char* to, const std::string& text, int vip = 0)
{
    Fnd::Json entry = Fnd::Json::object({ { "rid", "1" }, { "uid", 10003 }, { "touid", 10004 }, { "content", text },
        { "community_info", profile(author, vip) } });
    // The key is left out altogether when there is no answered user, which is a different input
    // from an answered user with an empty name; the reply line cases cover both.
    if (to)
        entry.set("to_community_info", profile(to, 0, 10004));
    return entry;
}

// Turns each delegate call into one string, with the values that tell calls apart joined by
// colons. A test can then compare the whole list and so catches extra, missing and reordered
// calls.
class RecordingCommentHost : public CommentCellDelegate {
public:
    void commentCell_login() override { calls.push_back("login"); }
    void commentCell_giveZan(const std::shared_ptr<CommentModel>& comment, const UI::IndexPath& path) override
    {
        calls.push_back("zan:" + comment->cid.utf8() + ":" + std::to_string(path.row));
    }
    void commentCell_toCommentIncome(const std::shared_ptr<CommentModel>& record, std::int32_t type) override
    {
        calls.push_back("income:" + record->content.utf8() + ":" + std::to_string(type));
    }
    void commentCell_toCommentDetail(const std::shared_ptr<CommentModel>& record, std::int32_t move) override
    {
        calls.push_back("detail:" + record->cid.utf8() + ":" + std::to_string(move));
    }
    void commentCell_addComment(const std::shared_ptr<CommentModel>&, const UI::IndexPath&) override { calls.push_back("reply"); }
    std::vector<std::string> calls;
};

class CommentCellTest : public ScreensTests::ScreensFixture {
protected:
    CommentCellTest()
    {
        screen = UI::ViewController::make();
        setRoot(screen);
    }

    // A row as the comment lists show it: measured by the list's rule, on screen.
    std::shared_ptr<CommentCell> show(const Fnd::Json& record)
    {
        auto comment = CommentModel::modelWithDict(record);
        // The height has to be stored in the model before the frame is built from it below. Using
        // the list's measure rather than a fixed number lets the height test notice when the
        // measure and the row's layout drift apart.
        comment->cellHeight = CommentListTab::commentCellHeight(*comment, 5);
        // A test may show several records in turn. The earlier row is taken off the screen so that
        // taps and lookups meet only the current one.
        if (cell)
            cell->removeFromSuperview();
        cell = CommentCell::make("CommentCell");
        cell->setFrame({ 0, 0, UI::Screen::main().width(), *comment->cellHeight });
        cell->setDelegate(host);
        // Row 3 is what the like callback hands back, hence the final 3 in "zan:7:3".
        cell->setIndexPath({ 0, 3 });
        cell->setCommentModel(comment);
        screen->view()->addSubview(cell);
        settle();
        return cell;
    }

    std::vector<std::shared_ptr<ReplyCell>> lines() const
    {
        std::vector<std::shared_ptr<ReplyCell>> found;
        // Only rows the table has on screen are returned, so a reply area that is too short shows
        // up as a wrong count. A row that is not a ReplyCell would come back as null.
        for (const auto& line : cell->replyView->replyTable->visibleCells())
            found.push_back(std::dynamic_pointer_cast<ReplyCell>(line));
        return found;
    }

    std::shared_ptr<UI::ViewController> screen;
    std::shared_ptr<CommentCell> cell;
    std::shared_ptr<RecordingCommentHost> host { std::make_shared<RecordingCommentHost>() };
};

TEST_F(CommentCellTest, ReplyLinePartsKindsAndColours)
{
    // A range counts UTF-16 units from the start of the line. The kind is the number the click
    // callback reports: 1 for the author, 2 for the answered user, 3 for the view-all line.
    struct Link {
        Gfx::TextRange range;
        int kind;
    };
    struct Case {
        const char* name;
        Fnd::Json record;
        std::string text;
        std::vector<Link> links;
        std::uint32_t colour;
    };
    // me_like 2 marks a record as the view-all line: its content is shown as it stands and is one
    // link over all 11 characters. The neighbouring values 1 and 3, set on the two records below,
    // must still give an ordinary reply.
    Fnd::Json viewAll = Fnd::Json::object({ { "cid", "3112" }, { "me_like", 2 }, { "content", "查看全部10条回复 >" } });
    Fnd::Json liked = reply("甲甲", nullptr, "好的");
    liked.set("me_like", 1);
    Fnd::Json pastViewAll = reply("甲甲", nullptr, "好的");
    pastViewAll.set("me_like", 3);
    // A link takes in the colon that follows its name. In "甲甲回复乙：好的" the author is at 0 to 1, "回复"
    // at 2 to 3, and the answered name with its colon at 4 to 5, giving { 4, 2 }. Without an
    // answered user the colon follows the author, giving { 0, 3 }. An answered name that is empty
    // or the word "reply" counts as no answered user. The author's VIP level sets the colour of
    // both links, even though the answered user has level 0.
    const Case cases[] = {
        { "reply to a user", reply("甲甲", "乙", "好的"), "甲甲回复乙：好的", { { { 0, 2 }, 1 }, { { 4, 2 }, 2 } }, 0x306CA3 },
        { "VIP author", reply("甲甲", "乙", "好的", 1), "甲甲回复乙：好的", { { { 0, 2 }, 1 }, { { 4, 2 }, 2 } }, 0xE2A435 },
        { "plain reply", reply("甲甲", nullptr, "好的"), "甲甲：好的", { { { 0, 3 }, 1 } }, 0x306CA3 },
        { "empty answered name", reply("甲甲", "", "好的"), "甲甲：好的", { { { 0, 3 }, 1 } }, 0x306CA3 },
        { "answered name \"reply\"", reply("甲甲", "reply", "好的"), "甲甲：好的", { { { 0, 3 }, 1 } }, 0x306CA3 },
        { "view-all line", viewAll, "查看全部10条回复 >", { { { 0, 11 }, 3 } }, 0x306CA3 },
        { "VIP level 7", reply("甲甲", nullptr, "好的", 7), "甲甲：好的", { { { 0, 3 }, 1 } }, 0xE2A435 },
        { "VIP level -1", reply("甲甲", "乙", "好的", -1), "甲甲回复乙：好的", { { { 0, 2 }, 1 }, { { 4, 2 }, 2 } }, 0x306CA3 },
        { "liked (me_like 1) is a plain reply", liked, "甲甲：好的", { { { 0, 3 }, 1 } }, 0x306CA3 },
        { "me_like 3 is a plain reply", pastViewAll, "甲甲：好的", { { { 0, 3 }, 1 } }, 0x306CA3 },
    };
    for (const auto& test : cases) {
        auto line = ReplyCell::make("CommentCell");
        // Declared inside the loop because the callback below holds it by reference; the clicks of
        // a case are delivered before its round ends.
        std::vector<std::pair<std::string, int>> clicks;
        line->setNameClick([&clicks](const std::shared_ptr<CommentModel>& record, int kind) { clicks.emplace_back(record->cid.utf8(), kind); });
        auto record = CommentModel::modelWithDict(test.record);
        line->setCellData(record, 20);
        EXPECT_EQ(line->commentLabel->text(), test.text) << test.name;
        // The static text has to agree with the label's, since both stand for the same line.
        EXPECT_EQ(ReplyCell::lineText(*record), test.text) << test.name;
        EXPECT_EQ(line->commentLabel->frame(), Gfx::Rect(10, 0, UI::Screen::main().width() - 105, 20)) << test.name;
        const auto& links = line->commentLabel->links();
        ASSERT_EQ(links.size(), test.links.size()) << test.name;
        for (std::size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].range, test.links[i].range) << test.name;
            // The colour is read at the first character of the link.
            EXPECT_EQ(line->commentLabel->attributedText()->attributesAt(links[i].range.location).color, ToolClass::colorWithHex(test.colour))
                << test.name;
            ASSERT_TRUE(line->commentLabel->tapLink(links[i].range));
            EXPECT_TRUE(clicks.empty()) << test.name << ": reported inside the tap";
            // The click is queued by the tap and delivered by this one turn of the loop. Clearing
            // the list afterwards lets the next link start from zero clicks again.
            Fnd::RunLoop::main().runOnce();
            ASSERT_EQ(clicks.size(), 1u) << test.name;
            EXPECT_EQ(clicks[0].second, test.links[i].kind) << test.name;
            clicks.clear();
        }
        // What follows the last link (the reply text) is plain.
        const std::size_t after = test.links.back().range.end();
        // The view-all link reaches the end of its text, so there is no plain part to look at; the
        // check also keeps the index inside the text.
        if (after < Fnd::Text16::length(test.text)) {
            EXPECT_FALSE(line->commentLabel->linkAtIndex(after)) << test.name;
            EXPECT_EQ(line->commentLabel->attributedText()->attributesAt(after).color, ToolClass::colorWithHex(0x232323)) << test.name;
        }
    }
}

// Heights of rows with and without pictures and replies: the list's measure fits the row's
// parts exactly, the action row 20 points below the last of them.
TEST_F(CommentCellTest, RowHeightsFitTheRow)
{
    const std::string text = "画面很棒，战舰建模非常精细，送的VIP也很给力，新手任务也很友好，推荐大家来玩。";
    Fnd::Json pictures = Fnd::Json::array({ Fnd::Json::object({ { "pic_path", "a.png" }, { "high_pic_path", "A.png" } }) });
    Fnd::Json five = Fnd::Json::array();
    for (int i = 0; i < 5; ++i)
        five.push_back(reply("甲", nullptr, "第" + std::to_string(i) + "条"));
    struct Case {
        const char* name;
        Fnd::Json extra;
        std::size_t lines;
        bool viewAll;
    };
    // The view-all line depends on reply_count, not on the number of entries sent. Above 3 the row
    // shows at most three entries plus that line: 10 with five entries gives 3 + 1 = 4 lines, and
    // 4 with two entries gives 2 + 1 = 3. At 3 or below all the entries are shown, so a count of 2
    // with five entries gives 5 lines.
    const Case cases[] = {
        { "plain", Fnd::Json::object({}), 0, false },
        { "pictures", Fnd::Json::object({ { "pics", pictures } }), 0, false },
        { "three of three", Fnd::Json::object({ { "reply_count", 3 }, { "reply_list", Fnd::Json::array({ reply("甲", nullptr, "一"), reply("乙", "甲", "二"), reply("丙", "", "三") }) } }), 3, false },
        { "four with two entries", Fnd::Json::object({ { "pics", pictures }, { "reply_count", 4 }, { "reply_list", Fnd::Json::array({ reply("甲", nullptr, "一"), reply("乙", "甲", "二") }) } }), 3, true },
        { "two with five entries", Fnd::Json::object({ { "reply_count", 2 }, { "reply_list", five } }), 5, false },
        { "ten with five entries", Fnd::Json::object({ { "reply_count", 10 }, { "reply_list", five } }), 4, true },
    };
    for (const auto& test : cases) {
        Fnd::Json record = Fnd::Json::object({ { "cid", "7" }, { "content", text } });
        for (const auto& [key, value] : test.extra.entries())
            record.set(key, value);
        show(record);
        const double height = *cell->commentModel()->cellHeight;
        EXPECT_EQ(cell->bgView()->frame(), Gfx::Rect(16, 10, UI::Screen::main().width() - 32, height - 10)) << test.name;
        EXPECT_DOUBLE_EQ(cell->zanView->frame().y(), height - 30) << test.name;
        // From here bottom follows the lower edge of the last part present. The action row has to
        // start 20 below it and 30 above the row's end, so a plain row is as high as the text's
        // lower edge plus 50.
        double bottom = cell->contentLab->frame().maxY();
        if (!cell->commentModel()->pics.empty()) {
            EXPECT_EQ(cell->photoView->frame(), Gfx::Rect(65, bottom + 10, UI::Screen::main().width() - 85, 180)) << test.name;
            // The photo view's frame is 180 high, but the row counts 90 for it: its offset of 10
            // and another 80. With pictures and no replies the action row therefore starts 90 + 20
            // = 110 below the text.
            bottom += 90;
        }
        if (test.lines > 0) {
            EXPECT_DOUBLE_EQ(cell->replyView->frame().y(), bottom + 15) << test.name;
            bottom = cell->replyView->frame().maxY();
        } else {
            // The reply view stays in the row with no height when there is nothing to list, so
            // bottom is left where it was.
            EXPECT_EQ(cell->replyView->frame().height(), 0) << test.name;
        }
        EXPECT_DOUBLE_EQ(bottom + 20, cell->zanView->frame().y()) << test.name;
        const auto shown = lines();
        ASSERT_EQ(shown.size(), test.lines) << test.name;
        if (test.viewAll) {
            EXPECT_EQ(shown.back()->commentLabel->text(), "查看全部" + std::to_string(cell->commentModel()->reply_count) + "条回复 >") << test.name;
        } else if (!shown.empty()) {
            // The last entry in these cases has no answered user, or one with an empty name, so
            // its author is the only link.
            EXPECT_EQ(shown.back()->commentLabel->links().size(), 1u) << test.name;
        }
    }
}

TEST_F(CommentCellTest, AuthorRewardAndLikeLook)
{
    Fnd::Json record = Fnd::Json::object({ { "cid", "7" }, { "content", "好游戏" }, { "like_count", 9 }, { "reply_count", 2 },
        { "me_like", 1 }, { "reward_integral", 500 }, { "release_time", "1709265600" }, { "community_info", profile("老玩家", 2) } });
    show(record);
    EXPECT_EQ(cell->nameLab->textColor(), ToolClass::colorWithHex(0xE2A435));
    EXPECT_FALSE(cell->vipIcon->isHidden());
    // The icon sits 3 after the name and the level badge joins it without a gap. When the icon is
    // hidden the badge moves up to the end of the name, as the second record shows.
    EXPECT_DOUBLE_EQ(cell->vipIcon->frame().x(), cell->nameLab->frame().maxX() + 3);
    EXPECT_DOUBLE_EQ(cell->levelView->frame().x(), cell->vipIcon->frame().maxX());
    EXPECT_EQ(cell->levelView->lab->text(), "12");
    EXPECT_FALSE(cell->pointLab->isHidden());
    EXPECT_FALSE(cell->youLab->isHidden());
    EXPECT_EQ(cell->pointLab->text(), "  积分+500");
    EXPECT_EQ(cell->youLab->text(), "优");
    // 1709265600 is 04:00 UTC, so the expected 12:00 is the time at UTC+8.
    EXPECT_EQ(cell->timeLab->text(), "03-01 12:00");
    EXPECT_EQ(cell->zanLab2->text(), "9");
    EXPECT_EQ(cell->msgLab->text(), "2");
    // Both buttons fill the bar's height, their counts centred on their icons.
    for (const auto& button : { cell->msgButton, cell->zanButton })
        EXPECT_EQ(button->frame().height(), cell->zanView->frame().height());
    EXPECT_EQ(cell->msgLab->frame().height(), cell->msgButton->frame().height());
    EXPECT_EQ(cell->zanLab2->textColor(), ToolClass::colorWithHex(0x288DFF));
    EXPECT_EQ(cell->zanBtn->image(), UI::Image::named("qoa_home_zanColor"));

    // The same record is changed and shown in a new row. like_count stays at 9, so the count's
    // colour and the icon depend on me_like and not on the number of likes.
    record.set("community_info", profile("新人", 0));
    record.set("reward_integral", 0);
    record.set("me_like", 0);
    show(record);
    EXPECT_EQ(cell->nameLab->textColor(), ToolClass::colorWithHex(0x333333));
    EXPECT_TRUE(cell->vipIcon->isHidden());
    EXPECT_DOUBLE_EQ(cell->levelView->frame().x(), cell->nameLab->frame().maxX());
    EXPECT_TRUE(cell->pointLab->isHidden());
    EXPECT_TRUE(cell->youLab->isHidden());
    EXPECT_EQ(cell->zanLab2->textColor(), ToolClass::colorWithHex(0x999999));
    EXPECT_EQ(cell->zanBtn->image(), UI::Image::named("qoa_home_zan"));

    // The VIP look from level 1 up, at both edges.
    for (int vip : { -1, 0, 1, 2, 10 }) {
        record.set("community_info", profile("玩家", vip));
        show(record);
        const bool shown = vip >= 1;
        EXPECT_EQ(cell->vipIcon->isHidden(), !shown) << vip;
        EXPECT_EQ(cell->nameLab->textColor(), ToolClass::colorWithHex(shown ? 0xE2A435 : 0x333333)) << vip;
        EXPECT_DOUBLE_EQ(cell->levelView->frame().x(), shown ? cell->vipIcon->frame().maxX() : cell->nameLab->frame().maxX()) << vip;
    }
}

TEST_F(CommentCellTest, EveryActionGoesToTheDelegate)
{
    Fnd::Json record = Fnd::Json::object({ { "cid", "7" }, { "content", "好游戏" }, { "reward_integral", 20 }, { "reply_count", 6 },
        { "community_info", profile("老玩家") },
        { "reply_list", Fnd::Json::array({ reply("甲", "乙", "第一"), reply("丙", nullptr, "第二"), reply("丁", nullptr, "第三") }) } });
    show(record);
    // The taps go to the picture and the two count labels, not to the buttons, so touches on the
    // counts have to reach the actions too. The author's picture reports type 1, the same number
    // as an author link in a reply.
    ASSERT_TRUE(driver->tap(cell->headImg));
    ASSERT_TRUE(driver->tap(cell->zanLab2));
    ASSERT_TRUE(driver->tap(cell->msgLab));
    settle();
    EXPECT_EQ(host->calls, std::vector<std::string>({ "income:好游戏:1", "zan:7:3", "login" }));

    host->calls.clear();
    auto shown = lines();
    ASSERT_EQ(shown.size(), 4u);
    // The line reads "甲回复乙：第一": the author is { 0, 1 }, and the answered name with its colon is {
    // 3, 2 }. Both calls carry the reply's own record and differ only in the type, 1 and 2.
    ASSERT_TRUE(shown[0]->commentLabel->tapLink({ 0, 1 }));
    ASSERT_TRUE(shown[0]->commentLabel->tapLink({ 3, 2 }));
    // With reply_count 6 and three entries the fourth line is the view-all line. It opens the
    // detail of the comment itself, so the call carries cid 7.
    ASSERT_TRUE(shown[3]->commentLabel->tapLink(shown[3]->commentLabel->links()[0].range));
    settle();
    EXPECT_EQ(host->calls, std::vector<std::string>({ "income:第一:1", "income:第一:2", "detail:7:1" }));

    // The reward label shows the rules over the current screen.
    ASSERT_TRUE(driver->tap(cell->pointLab));
    settle();
    EXPECT_TRUE(driver->first<CommentRuleView>());
}

}
