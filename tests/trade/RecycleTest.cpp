/*
 * Checks sub-account recycling from the list through the pop-up to the records, on the client's
 * pages with the sandbox behind them. A list row opens a pop-up, a code confirms it, the credit
 * goes to the user's coins and a record appears, which can later be bought back or deleted. Most
 * tests drive the pages and read labels, logged requests and database rows; one calls the facade
 * directly and another feeds a single cell. A special reply has to be set before the load that
 * should meet it.
 */
#include "api/facades/RecycleApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/actions/RecycleActions.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"
#include "trade/RecycleCell.h"
#include "trade/RecycleModel.h"
#include "trade/RecycleRecordCell.h"
#include "trade/RecycleRecordVC.h"
#include "trade/RecycleTipView.h"
#include "trade/RecycleVC.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LedgerTests {

class RecycleTest : public LedgerFixture {
protected:
    std::shared_ptr<RecycleVC> openRecycling()
    {
        auto page = RecycleVC::make();
        push(page);
        return page;
    }
    std::shared_ptr<RecycleRecordVC> openRecords()
    {
        auto page = RecycleRecordVC::make();
        push(page);
        return page;
    }
    // A row outside the visible part may have no cell, so it is scrolled to the top first. The
    // layout before gives the table its rows to scroll to, and the one after brings the cell into
    // place. A cell of another type gives null.
    template<class Cell>
    static std::shared_ptr<Cell> cell(const std::shared_ptr<UI::TableView>& table, int row, int section = 0)
    {
        table->layoutIfNeeded();
        table->scrollToRowAtIndexPath(UI::IndexPath::forRow(row, section), UI::TableViewScrollPosition::Top, false);
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(UI::IndexPath::forRow(row, section)));
    }
    // Opens the recycling pop-up of a row.
    std::shared_ptr<RecycleTipView> openTip(const std::shared_ptr<RecycleVC>& page, int section)
    {
        // Each group is a section with its sub-accounts as rows, so row 0 is the group's first
        // one. The table's selection method is called directly, and the pop-up is then looked up
        // on the screen.
        page->didSelectRowAtIndexPath(*page->tableView(), UI::IndexPath::forRow(0, section));
        settle();
        return driver->first<RecycleTipView>();
    }
    std::string lastAsked(const std::string& action, const std::string& key)
    {
        auto asked = requests(action);
        return asked.empty() || !asked.back().decoded ? std::string("<none>") : asked.back().decoded->value(key);
    }
    std::string coinsOf(std::int64_t uid)
    {
        std::string coins;
        server.withDatabase([&](Sandbox::Database& database) {
            coins = Sandbox::Database::text(database.query("SELECT coins FROM users WHERE uid = ?", { uid }).front(), "coins");
        });
        return coins;
    }
    // The query's first value must be an integer, as SELECT COUNT(*) gives: std::get throws for
    // another type, and front() needs at least one row.
    std::int64_t count(const std::string& query)
    {
        std::int64_t found = 0;
        server.withDatabase([&](Sandbox::Database& database) {
            found = std::get<std::int64_t>(database.query(query).front().begin()->second);
        });
        return found;
    }
    bool toasted(const std::string& text) const
    {
        auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    std::string code() { return Sandbox::RecycleActions::lastCode(server, 10001).value_or(""); }
    // A facade call's reply, as the screens would receive it.
    template<class Call>
    Fnd::Json reply(Call call)
    {
        // Only the success callback keeps its answer. The other two just end the wait, so a login
        // demand or a transport failure gives back a default Json without waiting for the time
        // limit.
        Fnd::Json got;
        bool done = false;
        call([&](Fnd::Json&& answer) { got = std::move(answer), done = true; }, [&](Fnd::Json&&) { done = true; },
            [&](const HTTPError&) { done = true; });
        EXPECT_TRUE(turnUntil([&] { return done; }));
        return got;
    }
    static std::vector<std::string> showNames(const std::vector<ListRow>& rows)
    {
        std::vector<std::string> names;
        for (const auto& row : rows)
            names.push_back(row.model<RecycleModel>()->xh_showname.utf8());
        return names;
    }
};

TEST_F(RecycleTest, RecyclingWithTheCodeCreditsItKeepsTheFilterAndTheRecordIsBoughtBackAndDeleted)
{
    auto page = openRecycling();
    EXPECT_EQ(page->title().utf8(), "小号回收");
    // d1xh101b and d1xh202b are on sale, so each game offers one sub-account.
    ASSERT_EQ(page->accAry.size(), 2u);
    EXPECT_EQ(page->accAry[0]["gamename"].text(), "星河战纪");
    EXPECT_EQ(page->accAry[1]["recycle_ratio"].text(), "3%");
    auto row = cell<RecycleCell>(page->tableView(), 0, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLab->text().utf8(), "仙缘小号1");
    EXPECT_EQ(row->chargeLab->text().utf8(), "实际充值：68.00元");
    // 68.00 recharged at the ratio of 3% gives 68.00 × 0.03 = 2.04, the sum that the coins, the
    // totals and the buy-back must agree on below.
    EXPECT_EQ(row->priceLab->text().utf8(), "回收价 2.04");
    EXPECT_EQ(row->backView->layer().maskedCorners(), unsigned(UI::Layer::MinXMaxY | UI::Layer::MaxXMaxY));

    // The picker narrows the list to 九州仙缘.
    page->pickGame();
    ASSERT_TRUE(page->mainScroll);
    EXPECT_DOUBLE_EQ(page->mainScroll->contentSize().height, 60);
    // Picker rows carry the tag 10000 + index, so 10001 is the second game.
    ASSERT_TRUE(driver->tap(page->mainScroll->viewWithTag(10001)));
    settle();
    EXPECT_EQ(page->gameLab->text().utf8(), "九州仙缘");
    EXPECT_EQ(lastAsked("recycle_xh_list", "gameid"), "202");
    ASSERT_EQ(page->accAry.size(), 1u);
    EXPECT_FALSE(page->mainScroll);

    auto tip = openTip(page, 0);
    ASSERT_TRUE(tip);
    EXPECT_EQ(driver->textOf(*tip->viewWithTag(101)).utf8(), "小        号：仙缘小号1");
    ASSERT_TRUE(driver->tap(tip->codeBtn));
    settle();
    ASSERT_EQ(requests("recycle_get_code").size(), 1u);
    EXPECT_EQ(code().size(), 6u);
    ASSERT_TRUE(driver->typeText(tip->codeText, code()));
    // Drops the requests made so far, so that the single get_userinfo counted below can only come
    // from the confirmation and what follows it.
    server.clearRequests();
    ASSERT_TRUE(driver->tapText("确认回收"));
    settle();
    EXPECT_EQ(lastAsked("recycle_record_add", "xh_username"), "d1xh202a");
    EXPECT_TRUE(toasted("回收成功")) << ::testing::PrintToString(toasts());
    // The balance was 1000.00, so the credit gives 1002.04; the buy-back further down takes the
    // same 2.04 off again.
    EXPECT_EQ(coinsOf(10001), "1002.04");
    EXPECT_EQ(requests("get_userinfo").size(), 1u);
    // Reloaded with the filter kept: nothing of 九州仙缘 is left.
    EXPECT_EQ(lastAsked("recycle_xh_list", "gameid"), "202");
    EXPECT_TRUE(page->accAry.empty());
    EXPECT_EQ(page->tableView()->tableFooterView(), page->footView());

    page->to_record();
    settle();
    auto records = std::dynamic_pointer_cast<RecycleRecordVC>(navigation->topViewController());
    ASSERT_TRUE(records);
    // Two sample records worth 49.44 were there already; the new one makes three, and 49.44 + 2.04
    // = 51.48. Three rows are less than a page of twelve, which hides load-more.
    EXPECT_EQ(records->accLab->text().utf8(), "3");
    EXPECT_EQ(records->numLab->text().utf8(), "51.48");
    EXPECT_EQ(showNames(records->dataAry()), (std::vector<std::string> { "仙缘小号1", "星河小号5", "仙缘小号5" }));
    EXPECT_TRUE(records->tableView()->refreshFooter()->isHidden());
    auto newest = cell<RecycleRecordCell>(records->tableView(), 0);
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->priceLab->text().utf8(), "+2.04");
    EXPECT_EQ(newest->timeLab->text().utf8(), "回收时间：2024-03-01 12:00");
    EXPECT_FALSE(newest->getBtn->isHidden());
    EXPECT_TRUE(newest->deleteBtn->isHidden());

    // Buying it back debits the credit and reloads page 1.
    ASSERT_TRUE(driver->tap(newest->getBtn));
    auto confirm = driver->first<QJTipView>();
    ASSERT_TRUE(confirm);
    server.clearRequests();
    ASSERT_TRUE(driver->tap(confirm->okBtn));
    settle();
    EXPECT_EQ(lastAsked("recycle_record_ransom", "xh_username"), "d1xh202a");
    EXPECT_EQ(coinsOf(10001), "1000.00");
    EXPECT_EQ(lastAsked("recycle_record_list", "page"), "1");
    EXPECT_EQ(requests("get_userinfo").size(), 1u);
    EXPECT_EQ(showNames(records->dataAry()), (std::vector<std::string> { "星河小号5", "仙缘小号5" }));
    // Checks the sub-account itself, since the record leaving the list would not show that the
    // recycled mark went back to 0.
    EXPECT_EQ(count("SELECT recycled FROM sub_accounts WHERE xh_username = 'd1xh202a'"), 0);

    // The old record can no longer be bought back: its cross deletes it.
    auto old = cell<RecycleRecordCell>(records->tableView(), 1);
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->getBtn->isHidden());
    ASSERT_TRUE(driver->tap(old->deleteBtn));
    // The cross only asks; the request goes out on the confirm button, so the log is cleared
    // between the two taps.
    server.clearRequests();
    ASSERT_TRUE(driver->tapText("确认删除"));
    settle();
    EXPECT_EQ(lastAsked("recycle_record_del", "rid"), "2");
    EXPECT_EQ(lastAsked("recycle_record_list", "page"), "1");
    EXPECT_EQ(showNames(records->dataAry()), (std::vector<std::string> { "星河小号5" }));
    TestSupport::expectRealFlow(server);
}

TEST_F(RecycleTest, TheCodeCountDownFallsOneASecondAcrossPopUpsAndOutlivesItsPopUp)
{
    auto page = openRecycling();
    auto first = openTip(page, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(driver->tap(first->codeBtn));
    settle();
    EXPECT_EQ(first->codeBtn->backgroundColor(), Gfx::Color::rgb(0xC1C1C1));
    EXPECT_FALSE(first->codeBtn->isUserInteractionEnabled());
    driver->advance(1);
    EXPECT_EQ(first->codeBtn->currentTitle().utf8(), "重发（58）");
    driver->advance(9);
    EXPECT_EQ(first->codeBtn->currentTitle().utf8(), "重发（49）");

    // Closed, its count-down runs on; a second pop-up's count-down takes the counter over.
    ASSERT_TRUE(driver->tap(first->closeBtn));
    settle();
    EXPECT_FALSE(driver->first<RecycleTipView>());
    auto second = openTip(page, 1);
    ASSERT_TRUE(second);
    ASSERT_TRUE(driver->tap(second->codeBtn));
    settle();
    driver->advance(1);
    // The second pop-up goes on from the 49 left by the first and does not start afresh: one
    // second makes it 48.
    EXPECT_EQ(second->codeBtn->currentTitle().utf8(), "重发（48）");
    // 48 − 47 = 1 holds only if one count-down is at work; two timers on the shared counter would
    // take off two a second and end it early.
    driver->advance(47);
    EXPECT_EQ(second->codeBtn->currentTitle().utf8(), "重发（1）");
    driver->advance(1);
    EXPECT_EQ(second->codeBtn->currentTitle().utf8(), "发送验证码");
    EXPECT_EQ(second->codeBtn->backgroundColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_TRUE(second->codeBtn->isUserInteractionEnabled());
    // At zero the timer is released, and the title, colour and touch are restored, so a new code
    // can be asked for.
    EXPECT_FALSE(second->timer);
    TestSupport::expectRealFlow(server);
}

TEST_F(RecycleTest, TheServerRefusesAWrongOrEmptyCodeAListedSubAccountAndLateOrUnpaidBuyBacks)
{
    auto send = [&](const char* username, std::string typed) {
        return reply([&](auto ok, auto login, auto failure) {
            RecycleApi::submitRecycleSubAccount(Fnd::Str(username), Fnd::Str(typed), ok, login, failure);
        })["msg"].text();
    };
    auto askCode = [&] {
        reply([](auto ok, auto login, auto failure) { RecycleApi::getRecycleCode(Fnd::Str("101"), ok, login, failure); });
    };
    askCode();
    const std::string issued = code();
    EXPECT_EQ(send("d1xh101a", ""), "验证码错误");
    // The wrong code must differ from the issued one, so if that happens to be 000000 the test
    // sends 111111.
    EXPECT_EQ(send("d1xh101a", issued == "000000" ? "111111" : "000000"), "验证码错误");
    // The code is right here, so the refusal comes from the sale listing. The count stays at the
    // two sub-accounts recycled in the sample data, and the same code still works on the next
    // recycling: refusals do not use it up.
    EXPECT_EQ(send("d1xh101b", issued), "该小号不可回收");
    EXPECT_EQ(count("SELECT COUNT(*) FROM sub_accounts WHERE uid = 10001 AND recycled != 0"), 2);
    EXPECT_EQ(send("d1xh101a", issued), "回收成功");
    // The code is used up.
    EXPECT_EQ(send("d1xh202a", issued), "请先获取验证码");

    auto ransom = [&](const char* username) {
        return reply([&](auto ok, auto login, auto failure) {
            RecycleApi::getBackRecycledSubAccount(Fnd::Str(username), ok, login, failure);
        })["msg"].text();
    };
    auto remove = [&](std::int32_t rid) {
        return reply([&](auto ok, auto login, auto failure) { RecycleApi::deleteRecycledRecord(rid, ok, login, failure); })["msg"]
            .text();
    };
    // Sample record 1 (d1xh101e) may still be bought back, so it cannot be deleted.
    EXPECT_EQ(remove(1), "可赎回的记录不能删除");
    // A balance too small for the buy-back must be left as it was, to the cent.
    sql("UPDATE users SET coins = '19.43' WHERE uid = 10001");
    EXPECT_EQ(ransom("d1xh101e"), "钱包余额不足");
    EXPECT_EQ(coinsOf(10001), "19.43");
    // 72 hours after the recycling it can be neither bought back nor kept from deletion.
    sql("UPDATE users SET coins = '100' WHERE uid = 10001");
    // The clock stands exactly at the limit, with no second added, so the limit itself already
    // counts as late. The 100 coins cover record 1, as both sample records together come to 49.44,
    // so the balance cannot be the reason for the refusal.
    Fnd::Clock::main().setWallTime(1709200000 + Sandbox::RecycleActions::ransomSeconds);
    EXPECT_EQ(ransom("d1xh101e"), "该小号已超过赎回期限");
    EXPECT_EQ(remove(1), "删除成功");
    EXPECT_EQ(coinsOf(10001), "100");
    TestSupport::expectRealFlow(server);
}

TEST_F(RecycleTest, RecordsPagesOfTwelveKeepLoadMoreAndAFailedPageIsAskedAgain)
{
    struct Case {
        int records;
        bool footerHidden;
    };
    for (const Case& test : { Case { 12, false }, Case { 11, true } }) {
        // The sample records go too, so the page holds exactly the inserted number: 12 fills a
        // page and keeps load-more, 11 hides it.
        sql("DELETE FROM recycle_records");
        for (int i = 0; i < test.records; ++i)
            sql("INSERT INTO recycle_records (uid, xh_username, xh_showname, gameid, rmb_total, hs_gold_total, add_time) "
                "VALUES (10001, 'x" + std::to_string(i) + "', 'n', 101, '1.00', '0.03', " + std::to_string(1700000000 + i) + ")");
        auto records = openRecords();
        EXPECT_EQ(records->dataAry().size(), std::size_t(test.records));
        EXPECT_EQ(records->tableView()->refreshFooter()->isHidden(), test.footerHidden) << test.records;
        navigation->popViewController(false);
        settle();
    }

    // A second page that fails leaves the counter on page 1, so the next pull-up asks for 2 again.
    auto records = openRecords();
    answer("recycle_record_list", R"({"state":"error","msg":"busy"})");
    // The 11 rows are those left by the last case. Load-more is hidden for them, so the next page
    // is requested by calling the method.
    records->loadNextPage();
    settle();
    EXPECT_EQ(lastAsked("recycle_record_list", "page"), "2");
    EXPECT_EQ(records->page(), 1);
    EXPECT_EQ(records->dataAry().size(), 11u);
    TestSupport::expectRealFlow(server);
}

TEST_F(RecycleTest, ADeletionOnTheSecondPageReloadsFromPageOne)
{
    // Thirteen rows make a page of twelve and one over. The time falls as i rises, so x12 is the
    // oldest and stands alone on page 2.
    sql("DELETE FROM recycle_records");
    for (int i = 0; i < 13; ++i)
        sql("INSERT INTO recycle_records (uid, xh_username, xh_showname, gameid, rmb_total, hs_gold_total, add_time) "
            "VALUES (10001, 'x" + std::to_string(i) + "', 'n', 101, '1.00', '0.03', " + std::to_string(1700000000 - i) + ")");
    auto records = openRecords();
    records->loadNextPage();
    settle();
    ASSERT_EQ(records->page(), 2);
    ASSERT_EQ(records->dataAry().size(), 13u);
    // Deleting that last row leaves 12. Page 2 would now be empty, while page 1 holds all of them
    // and, being full, still shows load-more.
    records->deleteRecord(records->dataAry().back().model<RecycleModel>());
    settle();
    EXPECT_EQ(lastAsked("recycle_record_list", "page"), "1");
    EXPECT_EQ(records->page(), 1);
    EXPECT_EQ(records->dataAry().size(), 12u);
    EXPECT_FALSE(records->tableView()->refreshFooter()->isHidden());
    TestSupport::expectRealFlow(server);
}

TEST_F(RecycleTest, ABuyBackConfirmedAfterAReloadActsOnTheRecordItWasOpenedFor)
{
    auto records = openRecords();
    auto row = cell<RecycleRecordCell>(records->tableView(), 0);
    ASSERT_TRUE(row);
    // d1xh101e must be the newest record at first, so that the one inserted below, with its later
    // time, takes over row 0.
    ASSERT_EQ(row->recycleModel()->xh_username.utf8(), "d1xh101e");
    ASSERT_TRUE(driver->tap(row->getBtn));
    // A newer record arrives under the open pop-up: the reused row now shows it.
    sql("INSERT INTO recycle_records (uid, xh_username, xh_showname, gameid, rmb_total, hs_gold_total, add_time) "
        "VALUES (10001, 'd1xh101a', '星河小号1', 101, '128.00', '3.84', 1709260000)");
    sql("UPDATE sub_accounts SET recycled = 1709260000 WHERE xh_username = 'd1xh101a'");
    // Serves here to reload the list while the pop-up stays open. Row 0 changes from d1xh101e to
    // d1xh101a, so a pop-up that looked up its row on confirming would buy back the wrong record.
    records->loginSuccess();
    settle();
    ASSERT_EQ(cell<RecycleRecordCell>(records->tableView(), 0)->recycleModel()->xh_username.utf8(), "d1xh101a");
    ASSERT_TRUE(driver->tap(driver->first<QJTipView>()->okBtn));
    settle();
    EXPECT_EQ(lastAsked("recycle_record_ransom", "xh_username"), "d1xh101e");
    TestSupport::expectRealFlow(server);
}

TEST_F(RecycleTest, NothingToRecycleShowsTheEmptyStateAndThePickerRefuses)
{
    // Marks each of the user's sub-accounts as recycled, which leaves none to offer.
    sql("UPDATE sub_accounts SET recycled = 1 WHERE uid = 10001");
    // The capture has to exist before the page opens, since the line is logged when the list reply
    // arrives.
    TestSupport::LogCapture log;
    auto page = openRecycling();
    EXPECT_TRUE(page->accAry.empty());
    EXPECT_EQ(page->tableView()->tableFooterView(), page->footView());
    page->pickGame();
    EXPECT_FALSE(page->mainScroll);
    EXPECT_TRUE(toasted("无可回收小号"));
    // The reply's log line holds its state and message only.
    EXPECT_TRUE(log.contains("dic {\"msg\":\"\",\"state\":\"ok\"}")) << ::testing::PrintToString(log.lines());
    EXPECT_FALSE(log.contains("game_list"));
    TestSupport::expectRealFlow(server);
}

// Before the reply the list is empty without the empty picture; a failed reload keeps the groups,
// a refused one says why and keeps them but not the games, a short one shows its one group without games to pick.
TEST_F(RecycleTest, TheListBeforeAndAfterGoodFailedRefusedAndShortReplies)
{
    TestSupport::putReply(server, "recycle_xh_list", TestSupport::ReplyKind::Held);
    auto page = RecycleVC::make();
    // Pushed directly, because after openRecycling() the reply has already been handled; here the
    // page must be seen before it.
    navigation->pushViewController(page, false);
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_TRUE(page->accAry.empty());
    EXPECT_EQ(page->tableView()->tableFooterView(), nullptr);
    server.releaseHeld();
    settle();
    // The count must be above zero, otherwise the later checks that bad replies leave the groups
    // alone would prove nothing.
    const std::size_t groups = page->accAry.size();
    ASSERT_GT(groups, 0u);
    EXPECT_FALSE(page->dataAry().empty());
    EXPECT_EQ(page->tableView()->tableFooterView(), nullptr);

    TestSupport::putReply(server, "recycle_xh_list", TestSupport::ReplyKind::ServerError);
    page->getRecycleList();
    settle();
    EXPECT_EQ(page->accAry.size(), groups);
    EXPECT_FALSE(page->dataAry().empty());
    driver->advance(5);

    answer("recycle_xh_list", R"({"state":"error","msg":"系统繁忙"})");
    page->getRecycleList();
    settle();
    EXPECT_TRUE(toasted("系统繁忙"));
    EXPECT_EQ(page->accAry.size(), groups);
    EXPECT_TRUE(page->dataAry().empty()) << "the game list goes whatever the state";
    EXPECT_EQ(page->tableView()->tableFooterView(), nullptr);
    driver->advance(5);

    // This reply has no game_list. The group counts although its xh_list is empty, so the empty
    // picture stays away, yet the picker has no games and refuses.
    answer("recycle_xh_list", R"({"state":"ok","msg":"","data":{"game_xh_list":[{"gamename":"甲","xh_list":[]}]}})");
    page->getRecycleList();
    settle();
    EXPECT_EQ(page->accAry.size(), 1u);
    EXPECT_EQ(page->tableView()->tableFooterView(), nullptr);
    page->pickGame();
    EXPECT_TRUE(toasted("无可回收小号"));
}

TEST_F(RecycleTest, ThePickerShowsEachGamesBadgeAfterItsNameCutAt131Points)
{
    // Types 1 and 2 have badges of their own; 3 and 0 both read H5, so that badge is not tied to
    // type 3 alone.
    answer("recycle_xh_list", R"({"state":"ok","msg":"","data":{"game_xh_list":[],"game_list":[
        {"gameid":"1","gamename":"甲","game_type":1},
        {"gameid":"2","gamename":"乙","game_type":2},
        {"gameid":"3","gamename":"一个名字非常非常非常非常长的游戏","game_type":3},
        {"gameid":"4","gamename":"丁","game_type":0}]}})");
    auto page = openRecycling();
    // An empty list: no groups and no empty state.
    EXPECT_EQ(page->tableView()->tableFooterView(), nullptr);
    page->pickGame();
    ASSERT_TRUE(page->mainScroll);
    const char* badges[] = { "BT", "折扣", "H5", "H5" };
    for (int i = 0; i < 4; ++i) {
        auto row = page->mainScroll->viewWithTag(10000 + i);
        ASSERT_TRUE(row);
        // The name and the badge are the row's last two views.
        const auto& views = row->subviews();
        // Checked before indexing: size() − 2 is unsigned and would wrap round with fewer than two
        // views.
        ASSERT_GE(views.size(), 2u);
        auto name = std::dynamic_pointer_cast<UI::Label>(views[views.size() - 2]);
        auto badge = std::dynamic_pointer_cast<UI::Label>(views.back());
        ASSERT_TRUE(name && badge);
        EXPECT_EQ(badge->text().utf8(), badges[i]);
        // The badge follows the name with 7 on each side of it: for the cut name that is 7 + 131 +
        // 7 = 145.
        EXPECT_DOUBLE_EQ(badge->frame().x(), 7 + name->frame().width() + 7);
        if (i == 2) {
            EXPECT_DOUBLE_EQ(name->frame().width(), 131);
        }
    }
    TestSupport::expectRealFlow(server);
}

// Only a record the server still allows to be bought back offers "赎回"; any other value offers the cross.
TEST_F(RecycleTest, ARecordRowOffersTheBuyBackOnlyForCanRansomOne)
{
    auto row = BaseTableViewCell::makeWithReuseIdentifier<RecycleRecordCell>("RecycleRecordCell");
    // One row is reused for all cases, so each must undo the buttons of the one before. Ending on
    // 1 shows the cross giving way to the buy-back again.
    const std::pair<std::int32_t, bool> cases[] = { { 1, true }, { 0, false }, { 2, false }, { -1, false }, { 1, true } };
    for (const auto& [canRansom, buyBack] : cases) {
        SCOPED_TRACE(canRansom);
        row->setRecycleModel(RecycleModel::modelWithDict(Fnd::Json::object(
            { { "can_ransom", canRansom }, { "hs_gold_total", "2.04" }, { "xh_showname", "仙缘小号1" }, { "rmb_total", "68" } })));
        EXPECT_EQ(row->getBtn->isHidden(), !buyBack);
        EXPECT_EQ(row->deleteBtn->isHidden(), buyBack);
        EXPECT_EQ(row->priceLab->text().utf8(), "+2.04");
        EXPECT_EQ(row->accLab->text().utf8(), "小号：仙缘小号1");
        EXPECT_EQ(row->chargeLab->text().utf8(), "实际充值：68");
    }
    // The row still offers the buy-back from the last case, so a missing key must switch the
    // buttons and not keep the old ones.
    row->setRecycleModel(RecycleModel::modelWithDict(Fnd::Json::object({ { "hs_gold_total", "2.04" } })));
    EXPECT_TRUE(row->getBtn->isHidden()) << "no can_ransom: the cross";
    EXPECT_FALSE(row->deleteBtn->isHidden());
}

// The totals read "0" until the first good reply; a short reply shows its totals and the empty
// state, a refused one its message over an emptied list, a failed one changes nothing.
TEST_F(RecycleTest, RecordTotalsBeforeAndAfterGoodShortRefusedAndFailedReplies)
{
    TestSupport::putReply(server, "recycle_record_list", TestSupport::ReplyKind::Held);
    auto records = RecycleRecordVC::make();
    navigation->pushViewController(records, false);
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_EQ(records->accLab->text().utf8(), "0");
    EXPECT_EQ(records->numLab->text().utf8(), "0");
    EXPECT_TRUE(records->dataAry().empty());
    server.releaseHeld();
    settle();
    EXPECT_EQ(records->accLab->text().utf8(), "2");
    EXPECT_EQ(records->numLab->text().utf8(), "49.44");
    EXPECT_EQ(records->dataAry().size(), 2u);
    EXPECT_EQ(records->tableView()->tableFooterView(), nullptr);

    TestSupport::putReply(server, "recycle_record_list", TestSupport::ReplyKind::ServerError);
    // Used throughout this test as the reload. A failed reply must leave both the totals and the
    // rows as they were.
    records->loginSuccess();
    settle();
    EXPECT_EQ(records->accLab->text().utf8(), "2");
    EXPECT_EQ(records->dataAry().size(), 2u);

    // The reply leaves out xh_list, which counts as an empty list. Its total "0.00" differs from
    // the starting "0", so it proves that the label shows the reply's own text.
    answer("recycle_record_list", R"({"state":"ok","msg":"","data":{"xh_total":0,"gold_total":"0.00"}})");
    records->loginSuccess();
    settle();
    EXPECT_EQ(records->accLab->text().utf8(), "0");
    EXPECT_EQ(records->numLab->text().utf8(), "0.00");
    EXPECT_TRUE(records->dataAry().empty());
    EXPECT_EQ(records->tableView()->tableFooterView(), records->footView());
    EXPECT_TRUE(records->tableView()->refreshFooter()->isHidden());

    // Puts one row and new totals in place first: after the refusal the list must be empty while 1
    // and 3.00 remain, which an already empty page could not show.
    answer("recycle_record_list", R"({"state":"ok","msg":"","data":{"xh_total":1,"gold_total":"3.00","xh_list":[{"xh_showname":"甲"}]}})");
    records->loginSuccess();
    settle();
    answer("recycle_record_list", R"({"state":"error","msg":"系统繁忙"})");
    records->loginSuccess();
    settle();
    EXPECT_TRUE(toasted("系统繁忙"));
    EXPECT_TRUE(records->dataAry().empty());
    EXPECT_EQ(records->accLab->text().utf8(), "1");
    EXPECT_EQ(records->numLab->text().utf8(), "3.00");
    TestSupport::expectRealFlow(server);
}

}
