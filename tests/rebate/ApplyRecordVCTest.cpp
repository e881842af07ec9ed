/*
 * Checks the list of past rebate applications: its rows, what a failed reload does to them, and
 * the picture shown when there are none. The page loads once when pushed, and the tests call
 * getDetail() again after changing the server's reply or data, with settle() before each look. A
 * good reply decides between table and picture, while a failed one leaves the rows as they were.
 */
#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "rebate/ApplyModel.h"
#include "rebate/ApplyRecordCell.h"
#include "rebate/ApplyRecordVC.h"
#include "tests/rebate/RebateDetailFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>

namespace RebateDetailTests {

class ApplyRecordVCTest : public RebateDetailFixture {
protected:
    // Finds pictures by their top edge at 180 among the page's direct subviews instead of asking
    // noneImg(), which gives one picture only and would not reveal a second one lying behind it.
    static int emptyPictures(ApplyRecordVC& records)
    {
        int count = 0;
        for (const auto& child : records.view()->subviews())
            if (auto picture = std::dynamic_pointer_cast<UI::ImageView>(child); picture && picture->frame().minY() == 180)
                ++count;
        return count;
    }
};

// The rows in reply order (newest first) with the amount line and the state colours.
TEST_F(ApplyRecordVCTest, RowsShowAmountAndState)
{
    // Changed before the page is pushed, since the push loads the list. Application 1 is the older
    // of the two and so sits at row 1.
    sql("UPDATE rebate_applications SET status = 2 WHERE apply_id = 1");
    auto records = ApplyRecordVC::make();
    push(records);
    ASSERT_EQ(records->applyAry.size(), 2u);
    EXPECT_EQ(records->applyAry[0]->apply_id.utf8(), "2");
    auto cell = std::dynamic_pointer_cast<ApplyRecordCell>(records->applyTable->cellForRowAtIndexPath(UI::IndexPath { 0, 1 }));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->numLab->text().utf8(), "申请金额：80.0元（龙渊小号1）");
    EXPECT_EQ(cell->stateLab->text().utf8(), "受理中");
    EXPECT_EQ(cell->stateLab->textColor(), Gfx::Color::rgb(0x3478F6));
    EXPECT_TRUE(cell->timeLab->text().utf8().starts_with("充值时间："));

    // A failed and a refused reload keep the rows; the refusal shows its message.
    TestSupport::putReply(server, "rebate_apply_record", TestSupport::ReplyKind::ServerError);
    records->getDetail();
    settle();
    answer("rebate_apply_record", R"({"state":"error","msg":"系统繁忙","data":""})");
    records->getDetail();
    settle();
    EXPECT_EQ(toasts().back(), "系统繁忙");
    EXPECT_EQ(records->applyAry.size(), 2u);
    EXPECT_FALSE(records->applyTable->isHidden());
    // The picture may not have been made yet, so a null noneImg() passes as well as a hidden one.
    EXPECT_FALSE(records->noneImg() && !records->noneImg()->isHidden());

    // Every status on the reused row: only 2 is blue.
    struct Case {
        int status;
        const char* word;
        std::uint32_t colour;
    };
    // 1, 2, 10 and -1 have words of their own; the other values tried here, on both sides of
    // those, fall back to 申请失败.
    const Case cases[] = { { 1, "等待受理", 0x999999 }, { 2, "受理中", 0x3478F6 }, { 10, "已受理", 0x999999 }, { -1, "已撤回", 0x999999 },
        { 0, "申请失败", 0x999999 }, { -2, "申请失败", 0x999999 }, { 3, "申请失败", 0x999999 }, { 11, "申请失败", 0x999999 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Status 2 first turns the label blue, so the next call has to set the grey again and not
        // merely leave it alone, as on a reused cell.
        cell->setCellData(ApplyModel::modelWithDict(Fnd::Json::object({ { "status", 2 } })));
        cell->setCellData(ApplyModel::modelWithDict(Fnd::Json::object({ { "status", c.status } })));
        EXPECT_EQ(cell->stateLab->text().utf8(), c.word);
        EXPECT_EQ(cell->stateLab->textColor(), Gfx::Color::rgb(c.colour));
    }
    cell->setCellData(ApplyModel::modelWithDict(Fnd::Json::object({})));
    EXPECT_EQ(cell->stateLab->text().utf8(), "申请失败") << "no status";
    TestSupport::expectRealFlow(server);
}

// No records: the table hides behind one empty picture however often the list is asked for;
// rows hide the picture again.
TEST_F(ApplyRecordVCTest, EmptyPictureMadeOnceAndHiddenByRows)
{
    logIn("demo001", "demo123");
    auto records = ApplyRecordVC::make();
    push(records);
    EXPECT_TRUE(records->applyTable->isHidden());
    ASSERT_TRUE(records->noneImg());
    EXPECT_FALSE(records->noneImg()->isHidden());
    // With the load from the push this makes three empty replies, and still one picture.
    records->getDetail();
    settle();
    records->getDetail();
    settle();
    EXPECT_EQ(emptyPictures(*records), 1);

    Sandbox::RebateApplyActions::Application application;
    // Has to be the id of the logged-in user, or the reload below would not list the application.
    application.uid = 10001;
    application.rechargeId = 1;
    application.addtime = 1797100000;
    // Files the record straight into the sandbox, past the form. A result above 0 means it was
    // stored, without which the reload would prove nothing.
    ASSERT_GT(Sandbox::RebateApplyActions::file(server, application), 0);
    records->getDetail();
    settle();
    EXPECT_FALSE(records->applyTable->isHidden());
    EXPECT_TRUE(records->noneImg()->isHidden());
    EXPECT_EQ(records->applyAry.size(), 1u);
    TestSupport::expectRealFlow(server);
}

}
