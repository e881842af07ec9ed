#include "kernel/base/BaseNavVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyPrizeVC.h"
#include "rebate/ApplyRecordCell.h"
#include "rebate/ApplyRecordVC.h"
#include "rebate/ApplySuccessVC.h"
#include "rebate/CancelApplyView.h"
#include "rebate/CancelReasonView.h"
#include "sandbox/Database.h"
#include "sandbox/actions/RebateApplyActions.h"
#include "tests/rebate/RebateDetailFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace RebateDetailTests {

class ApplySuccessVCTest : public RebateDetailFixture { };

namespace {

std::vector<std::string> buttonTitles(const UI::View& strip)
{
    std::vector<std::string> titles;
    for (const auto& child : strip.subviews())
        if (auto button = std::dynamic_pointer_cast<UI::Button>(child))
            titles.push_back(button->currentTitle().utf8());
    return titles;
}

std::string colourName(Gfx::Color colour)
{
    for (std::uint32_t hex : { 0x737DF0u, 0xDCDFFFu, 0xF53A54u, 0xFFD7DBu, 0xFFFFFFu, 0x818181u, 0xFFF000u }) {
        if (colour == Gfx::Color::rgb(hex)) {
            char name[8];
            std::snprintf(name, sizeof name, "%06X", hex);
            return name;
        }
    }
    return "?";
}

// The notes under the header, in order: a numbered badge as "(n) text/back", a note's text as
// "x +margin colour" (its width is the screen's less the margin).
std::vector<std::string> notesOf(const ApplySuccessVC& detail)
{
    const double w = UI::Screen::main().width();
    std::vector<std::string> notes;
    for (const auto& child : detail.bgImg2->subviews()) {
        auto label = std::dynamic_pointer_cast<UI::Label>(child);
        if (!label || label == detail.stateLab1 || label == detail.stateLab2 || label == detail.tipLab)
            continue;
        if (label->frame().width() == 13)
            notes.push_back("(" + label->text().utf8() + ") " + colourName(label->textColor()) + "/" + colourName(label->backgroundColor()));
        else
            notes.push_back(std::to_string(static_cast<int>(label->frame().x())) + " +" + std::to_string(static_cast<int>(w - label->frame().width()))
                + " " + colourName(label->textColor()));
    }
    return notes;
}

}

// The five presentation codes by status, tested in order; the records' words differ for -1.
TEST(ApplyStatusTable, CodesWordsAndColours)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        std::int32_t status;
        std::int32_t code;
        const char* detailWord;
        const char* recordWord;
        std::uint32_t recordColour;
    };
    const Case cases[] = {
        { 1, 2, "等待受理", "等待受理", 0x999999 },
        { 2, 3, "受理中", "受理中", 0x3478F6 },
        { 10, 1, "已受理", "已受理", 0x999999 },
        { -2, 4, "申请失败", "申请失败", 0x999999 },
        { -1, 5, "申请已撤回", "已撤回", 0x999999 },
        { 0, 5, "申请已撤回", "申请失败", 0x999999 },
        { 3, 5, "申请已撤回", "申请失败", 0x999999 },
    };
    auto row = ApplyRecordCell::initWithReuseIdentifier("ApplyRecordCell");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.status);
        EXPECT_EQ(ApplySuccessVC::presentationCode(test.status), test.code);
        EXPECT_EQ(ApplySuccessVC::stateWord(test.code), test.detailWord);
        // The record row draws its word in its colour, also when reused.
        row->setCellData(ApplyModel::modelWithDict(Fnd::Json::object({ { "status", test.status } })));
        EXPECT_EQ(row->stateLab->text().utf8(), test.recordWord);
        EXPECT_EQ(row->stateLab->textColor(), Gfx::Color::rgb(test.recordColour));
    }
}

// Each status dresses its header and button strip; the refusal shows its remark in red and
// grows the header by the remark's height.
TEST_F(ApplySuccessVCTest, EachStatusDressesItsPage)
{
    const std::int64_t id = file(5, 1797100000);
    ASSERT_GT(id, 0);
    struct Case {
        int status;
        const char* word;
        double bg1;
        std::vector<std::string> buttons;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        { 1, "等待受理", 302, { "如需重新申请，点击撤回" }, { "(1) 737DF0/DCDFFF", "45 +70 DCDFFF", "(2) 737DF0/DCDFFF", "45 +70 DCDFFF" } },
        // Under way: the third note is a plain yellow line, the numbered ones are wider.
        { 2, "受理中", 332, {},
            { "(1) F53A54/FFD7DB", "45 +60 DCDFFF", "(2) F53A54/FFD7DB", "45 +60 DCDFFF", "25 +70 FFF000" } },
        { 10, "已受理", 242, { "有疑问，咨询客服" }, {} },
        { -2, "申请失败", 312, { "联系客服", "重新申请" }, { "(1) FFFFFF/818181", "45 +70 818181", "(2) FFFFFF/818181", "45 +70 818181" } },
        { -1, "申请已撤回", 232, { "联系客服", "重新申请" }, {} },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.status);
        sql("UPDATE rebate_applications SET status = " + std::to_string(test.status) + ", remark = '' WHERE apply_id = " + std::to_string(id));
        auto detail = openDetail(id);
        EXPECT_EQ(detail->stateLab2->text().utf8(), test.word);
        EXPECT_EQ(detail->bgImg1->frame().height(), test.bg1);
        // Only the accepted state's line shrinks its font to fit.
        EXPECT_EQ(detail->tipLab->adjustsFontSizeToFitWidth(), test.status == 10);
        ASSERT_TRUE(detail->downView);
        EXPECT_EQ(buttonTitles(*detail->downView), test.buttons);
        EXPECT_EQ(notesOf(*detail), test.notes);
        EXPECT_EQ(detail->downView->frame().height(), test.buttons.empty() ? 0 : 80);
        EXPECT_DOUBLE_EQ(detail->mainScroll->contentSize().height,
            detail->bgImg1->frame().height() + detail->backView1->frame().height() + detail->downView->frame().height());
        navigation->popToRootViewController(false);
        settle();
    }

    // A refusal with a long remark: the red remark grows both header images by its height.
    const std::string remark = "角色名与游戏内不一致，区服也对不上，请核对角色名、区服与角色ID后重新提交申请，谢谢配合";
    ASSERT_TRUE(Sandbox::RebateApplyActions::setStatus(server, id, -2, remark));
    auto refused = openDetail(id);
    EXPECT_EQ(refused->tipLab->text().utf8(), remark);
    EXPECT_EQ(refused->tipLab->textColor(), Gfx::Color::rgb(0xFF0000));
    const double grown = refused->tipLab->frame().height();
    EXPECT_GT(grown, 13);
    EXPECT_DOUBLE_EQ(refused->bgImg1->frame().height(), grown + 300);
    EXPECT_DOUBLE_EQ(refused->bgImg2->frame().height(), grown + 234);
    EXPECT_FALSE(Sandbox::RebateApplyActions::setStatus(server, id, 5, ""));
    TestSupport::expectRealFlow(server);
}

// The panel: an empty role id drops its row and the rows below move up; empty remarks read "无".
TEST_F(ApplySuccessVCTest, PanelRowsFollowTheRecord)
{
    const std::int64_t withId = file(6, 1797100000);
    const std::int64_t without = file(7, 1797100001, "");
    auto first = openDetail(withId);
    ASSERT_TRUE(driver->viewWithText("角色ID"));
    ASSERT_TRUE(driver->viewWithText("88001"));
    EXPECT_TRUE(driver->viewWithText("200元"));
    EXPECT_TRUE(driver->viewWithText("龙渊小号1（demo002）"));
    EXPECT_TRUE(driver->viewWithText("无"));
    const double withHeight = first->backView1->frame().height();
    auto second = openDetail(without);
    EXPECT_FALSE(driver->viewWithText("角色ID"));
    EXPECT_DOUBLE_EQ(second->backView1->frame().height(), withHeight - 20 - 15);
    // Applying again needs the game's role-ID label and placeholder.
    auto refused = openDetail(2);
    ASSERT_TRUE(refused->applyModel);
    EXPECT_EQ(refused->applyModel->role_id_title.utf8(), "角色ID");
    EXPECT_EQ(refused->applyModel->role_id_tip.utf8(), "请输入游戏内角色ID");
    TestSupport::expectRealFlow(server);
}

// From the records: withdrawing with a reason sends apply id and reason, the records reload
// before the detail closes and read "已撤回"; reopened, the detail reads "申请已撤回". Refused by
// the service, it reads "申请失败" with the remark in red, and "重新申请" opens the form in
// re-apply mode with the earlier values.
TEST_F(ApplySuccessVCTest, WithdrawThenRefusedThenApplyAgain)
{
    const std::int64_t id = file(5, 1797100000);
    auto records = ApplyRecordVC::make();
    records->setGame_type(2);
    push(records);
    ASSERT_EQ(requests("rebate_apply_record").size(), 1u);
    EXPECT_EQ(value(requests("rebate_apply_record").front(), "game_type"), "0");
    ASSERT_EQ(records->applyAry.size(), 3u);
    EXPECT_EQ(records->applyAry.front()->apply_id.utf8(), std::to_string(id));

    ASSERT_TRUE(driver->tapText("等待受理"));
    settle();
    auto detail = std::dynamic_pointer_cast<ApplySuccessVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->stateLab2->text().utf8(), "等待受理");

    ASSERT_TRUE(driver->tapText("如需重新申请，点击撤回"));
    settle();
    auto sheet = driver->first<CancelApplyView>();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->rows().size(), 4u);
    ASSERT_TRUE(driver->tapText("区服填写错误"));
    ASSERT_TRUE(driver->tapText("道具申请填写有误"));
    EXPECT_EQ(sheet->rows()[1]->is_choosed(), 0);
    EXPECT_EQ(sheet->rows()[2]->is_choosed(), 1);
    ASSERT_TRUE(driver->tapText("确定撤回"));
    settle();
    auto revokes = requests("rebate_apply_revoke");
    ASSERT_EQ(revokes.size(), 1u);
    EXPECT_EQ(value(revokes.front(), "apply_id"), std::to_string(id));
    EXPECT_EQ(value(revokes.front(), "rmk_id"), "3");
    EXPECT_EQ(navigation->topViewController(), records);
    EXPECT_EQ(requests("rebate_apply_record").size(), 2u);
    EXPECT_FALSE(sheet->superview());
    EXPECT_EQ(records->applyAry.front()->status, -1);
    EXPECT_TRUE(driver->viewWithText("已撤回"));

    ASSERT_TRUE(driver->tapText("已撤回"));
    settle();
    detail = std::dynamic_pointer_cast<ApplySuccessVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->stateLab2->text().utf8(), "申请已撤回");
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(Sandbox::RebateApplyActions::setStatus(server, id, -2, "角色名不存在"));
    records->getDetail();
    settle();
    records->didSelectRowAtIndexPath(*records->applyTable, UI::IndexPath { 0, 0 });
    settle();
    detail = std::dynamic_pointer_cast<ApplySuccessVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->stateLab2->text().utf8(), "申请失败");
    EXPECT_EQ(detail->tipLab->text().utf8(), "角色名不存在");
    EXPECT_EQ(detail->tipLab->textColor(), Gfx::Color::rgb(0xFF0000));

    ASSERT_TRUE(driver->tapText("重新申请"));
    settle();
    auto form = std::dynamic_pointer_cast<ApplyPrizeVC>(navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->verifyInfo, 1);
    EXPECT_EQ(form->apply_id.utf8(), std::to_string(id));
    ASSERT_TRUE(form->applyModel);
    EXPECT_EQ(form->applyModel->servername.utf8(), "龙渊1服");
    EXPECT_EQ(form->applyModel->role_name.utf8(), "青锋剑客");
    EXPECT_EQ(form->applyModel->role_id.utf8(), "88001");
    EXPECT_EQ(form->applyModel->prop_beizhu.utf8(), "金币礼包");
    EXPECT_EQ(form->applyModel->sid.utf8(), "2");
    EXPECT_EQ(form->applyModel->xh_username.utf8(), "d2xh102a");
    EXPECT_EQ(form->applyModel->gameid.utf8(), "102");
    EXPECT_EQ(form->applyModel->usable_total.utf8(), "100");
    TestSupport::expectRealFlow(server);
}

// Opened by the form: a confirm without a reason leaves "rmk_id" out; a refused withdrawal
// keeps the sheet and each tap sends its own request; success pops to the root without the
// records' block.
TEST_F(ApplySuccessVCTest, FromTheFormWithdrawsToTheRoot)
{
    const std::int64_t id = file(5, 1797100000);
    push(BaseVC::make());
    auto detail = openDetail(id, 1);
    int blockCalls = 0;
    detail->setCancelApplyClick([&] { ++blockCalls; });
    ASSERT_TRUE(driver->tapText("如需重新申请，点击撤回"));
    settle();
    auto sheet = driver->first<CancelApplyView>();
    ASSERT_TRUE(sheet);

    // Handled meanwhile: the withdrawal is refused, twice.
    ASSERT_TRUE(Sandbox::RebateApplyActions::setStatus(server, id, 2));
    ASSERT_TRUE(driver->tapText("确定撤回"));
    settle();
    EXPECT_EQ(toasts(), std::vector<std::string> { "该申请当前无法撤回" });
    // A plain button drops taps for 0.2 s after one.
    driver->advance(0.5);
    ASSERT_TRUE(driver->tapText("确定撤回"));
    settle();

    auto revokes = requests("rebate_apply_revoke");
    ASSERT_EQ(revokes.size(), 2u);
    EXPECT_FALSE(has(revokes.front(), "rmk_id"));
    EXPECT_TRUE(sheet->superview());
    EXPECT_EQ(toasts().back(), "该申请当前无法撤回");
    EXPECT_EQ(navigation->topViewController(), detail);

    sql("UPDATE rebate_applications SET status = 1 WHERE apply_id = " + std::to_string(id));
    driver->advance(0.5);
    ASSERT_TRUE(driver->tapText("确定撤回"));
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(blockCalls, 0);
    EXPECT_FALSE(sheet->superview());
    TestSupport::expectRealFlow(server);
}

// The sandbox takes the user from the session: another user's application is neither shown
// nor withdrawn.
TEST_F(ApplySuccessVCTest, AnotherUsersApplicationStaysHidden)
{
    const std::int64_t id = file(5, 1797100000);
    logIn("demo001", "demo123");
    auto detail = openDetail(id);
    EXPECT_FALSE(detail->applyModel);
    EXPECT_EQ(toasts(), std::vector<std::string> { "申请记录不存在" });
    detail->cancelApply1(Fnd::Str("1"));
    settle();
    std::string status;
    server.withDatabase([&](Sandbox::Database& database) {
        status = Sandbox::Database::text(database.query("SELECT status FROM rebate_applications WHERE apply_id = ?", { id }).front(), "status");
    });
    EXPECT_EQ(status, "1");
    TestSupport::expectRealFlow(server);
}

// A detail that fails (HTTP 500) leaves the header without a state word, the panel and the
// buttons unmade, with the transport's toast alone; asked again, it fills the page.
TEST_F(ApplySuccessVCTest, AFailedDetailLeavesTheHeaderBlank)
{
    const std::int64_t id = file(5, 1797100000);
    TestSupport::putReply(server, "rebate_apply_info", TestSupport::ReplyKind::ServerError);
    auto detail = openDetail(id);
    EXPECT_FALSE(detail->applyModel);
    EXPECT_EQ(detail->stateLab2->text().utf8(), "");
    EXPECT_EQ(detail->tipLab->text().utf8(), "");
    EXPECT_FALSE(detail->backView1);
    EXPECT_FALSE(detail->downView);
    EXPECT_EQ(toasts(), std::vector<std::string> { "网络连接失败，请检查您的网络" }) << "the transport's toast alone";

    detail->getDetail();
    settle();
    EXPECT_EQ(detail->stateLab2->text().utf8(), "等待受理");
    ASSERT_TRUE(detail->downView);
    EXPECT_EQ(buttonTitles(*detail->downView), std::vector<std::string> { "如需重新申请，点击撤回" });
    TestSupport::expectRealFlow(server);
}

}
