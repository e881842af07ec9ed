/*
 * Runs the sell form the way a user would: a driver taps and types, and the tests then read the
 * toasts, the navigation stack, the recorded requests and the sandbox's database rows. The
 * fixture's helpers share the inherited driver, navigation and server, and a tap that loads data
 * or changes the screen is followed by flow(), so that replies and transitions are over before
 * anything is checked. One test leaves the form out and calls TradeApi directly, to see what the
 * sandbox itself refuses. The tests lean on seeded data such as listing 710 and sub-account
 * d1xh101a, so a change to the seeds shows up here.
 */
#include "api/facades/TradeApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/pictures/QuillImagesCell.h"
#include "screenparts/pictures/QuillImagesView.h"
#include "platform/render/Image.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/TradeGoodsPictures.h"
#include "sandbox/actions/TradeSellReview.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseGameVC.h"
#include "trade/TradeChooseSubAccountCell.h"
#include "trade/TradeChooseSubAccountVC.h"
#include "trade/TradeContainSellView.h"
#include "trade/TradeRuleView1.h"
#include "trade/TradeSellAccountVC.h"
#include "trade/TradeSetGoodsTitleOrDesVC.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace LedgerTests {

namespace {

// Gives 0 for an absent column and for a value that is not an integer, so a wrong column name
// fails the caller's comparison with a non-zero number instead of throwing.
std::int64_t sellRowNumber(const Sandbox::Database::Row& row, const std::string& column)
{
    const auto found = row.find(column);
    return found != row.end() && std::holds_alternative<std::int64_t>(found->second) ? std::get<std::int64_t>(found->second) : 0;
}

}

class TradeSellFlowTest : public LedgerFixture {
protected:
    TradeSellFlowTest()
    {
        // Six assets named shot-0 to shot-5. pickPhotos() builds its choice from the same names,
        // so a test can pick six at most.
        std::vector<Svc::PhotoAsset> library;
        for (int i = 0; i < 6; ++i)
            library.push_back({ "shot-" + std::to_string(i), Gfx::Image::make(Gfx::Bitmap(8, 6)), false });
        Svc::PhotoPickerStandIn::shared().setLibrary(library);
    }

    // Transfers, then the pushes' and pops' transitions.
    void flow()
    {
        // The second settle() takes care of work that starts only while the clock is being
        // advanced, such as a request made by a screen that has just come up.
        settle();
        driver->advance(1.0);
        settle();
    }

    // A zero editGid opens the form for a new listing. Any other value switches it to edit mode,
    // and both type and gid are set before the push, so they are in place when the form appears.
    std::shared_ptr<TradeSellAccountVC> openForm(std::int32_t editGid = 0)
    {
        auto form = TradeSellAccountVC::make();
        if (editGid != 0) {
            form->setType(Fnd::Str("modify"));
            form->setGid(editGid);
        }
        push(form);
        flow();
        return form;
    }

    // Null when the top controller is of another class, so callers assert the result before they
    // use it.
    template<class T>
    std::shared_ptr<T> top() const
    {
        return std::dynamic_pointer_cast<T>(navigation->topViewController());
    }

    // The tick has to come before the button, which does nothing until then. A failed ASSERT here
    // leaves this helper but not the calling test, which runs on with the notice still open.
    void closeRules()
    {
        auto notice = driver->first<TradeRuleView1>();
        ASSERT_TRUE(notice);
        ASSERT_TRUE(driver->tap(notice->tickBtn()));
        ASSERT_TRUE(driver->tap(notice->knowBtn()));
        flow();
        ASSERT_FALSE(driver->first<TradeRuleView1>());
    }

    // Opens the field's editor, types and saves.
    void edit(const std::shared_ptr<UI::TextField>& field, const std::string& text)
    {
        ASSERT_TRUE(driver->tap(field));
        flow();
        auto editor = top<TradeSetGoodsTitleOrDesVC>();
        ASSERT_TRUE(editor);
        // insertText() adds to what the editor already holds, so the field ends up equal to the
        // text only if it was empty before. The text must also reach the minimum for its kind (6
        // units for a title, 10 for a description, 4 for the password), or the editor refuses to
        // save and stays on top.
        editor->contentText()->insertText(text);
        ASSERT_TRUE(driver->tap(editor->saveBtn()));
        flow();
    }

    // Taps the add cell, which is the last item of the grid, after any pictures already there. The
    // choice is handed to the picker before the tap, because the picker answers with it once
    // opened. The layout pass comes first so that the cell exists when it is asked for.
    void pickPhotos(const TradeSellAccountVC& form, int count)
    {
        const auto& grid = form.pickerView;
        std::vector<std::string> choice;
        for (int i = 0; i < count; ++i)
            choice.push_back("shot-" + std::to_string(i));
        Svc::PhotoPickerStandIn::shared().setChoice(choice);
        grid->collectionView->layoutIfNeeded();
        const auto items = grid->collectionView->numberOfItemsInSection(0);
        auto add = std::dynamic_pointer_cast<QuillImagesCell>(grid->collectionView->cellForItemAtIndexPath(UI::IndexPath::forItem(items - 1, 0)));
        ASSERT_TRUE(add);
        ASSERT_TRUE(driver->tap(add->imageView()));
        flow();
    }

    // Searches every toast that toasts() returns, not just the latest, so a message shown earlier
    // in the same test also satisfies it. Where the same message is expected twice, compare the
    // count and the last entry instead.
    bool hasToast(const std::string& text) const
    {
        auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    // A request whose body was not decoded gives an empty string, so the comparison fails with a
    // readable message instead of dereferencing nothing.
    std::string field(const Sandbox::RecordedRequest& request, const std::string& key) const
    {
        return request.decoded ? request.decoded->value(key) : std::string();
    }
};

// demo001 chooses game and sub-account through both choosers, fills the form, adds three
// pictures and publishes with the login password; the review puts the listing on sale.
TEST_F(TradeSellFlowTest, PublishesThroughChoosersAndConfirmation)
{
    auto form = openForm();
    auto notice = driver->first<TradeRuleView1>();
    ASSERT_TRUE(notice);
    ASSERT_TRUE(driver->tap(notice->knowBtn()));
    flow();
    EXPECT_TRUE(driver->first<TradeRuleView1>()) << "the notice's button is inert until ticked";
    closeRules();

    // The sub-account list depends on the game, so without one the tap only raises a toast and the
    // form stays on top.
    ASSERT_TRUE(driver->tap(form->subAccountText));
    flow();
    EXPECT_TRUE(hasToast("请先选择游戏"));
    EXPECT_EQ(navigation->topViewController(), form);

    ASSERT_TRUE(driver->tap(form->gameText));
    flow();
    auto games = top<TradeChooseGameVC>();
    ASSERT_TRUE(games);
    ASSERT_EQ(games->gameAry.size(), 2u);
    EXPECT_EQ(games->gameAry[0]->gamename, "星河战纪");
    EXPECT_EQ(games->gameAry[1]->gameid, "202");
    games->gameTable->layoutIfNeeded();
    // Choosing a game leads straight on to the sub-account chooser without a stop at the form. The
    // form gets both values only after the second chooser is confirmed.
    ASSERT_TRUE(driver->tap(games->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0))));
    flow();
    auto accounts = top<TradeChooseSubAccountVC>();
    ASSERT_TRUE(accounts);
    // d1xh101b is on listing 710 and not offered.
    ASSERT_EQ(accounts->accAry.size(), 1u);
    EXPECT_EQ(accounts->accAry[0]->xh_username, "d1xh101a");
    EXPECT_DOUBLE_EQ(accounts->accAry[0]->total, 128);
    EXPECT_FALSE(accounts->containBtn()->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(accounts->containBtn()->layer().cornerRadius(), accounts->containBtn()->frame().height() / 2) << "a pill";
    accounts->accTable->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<TradeChooseSubAccountCell>(accounts->accTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    // The row's look as filled, ticked by a tap, unticked by a tap, ticked again.
    struct Look {
        std::uint32_t background;
        const char* tick;
        bool confirm;
    };
    // Step 0 checks the row before any tap and each later step taps once. The unticked row has two
    // pictures: qoa_mob_untick when first filled and qoa_tra_untick after a tap has cleared it.
    // The last column is whether the confirm button takes taps, which follows the tick.
    const Look looks[] = { { 0xFFFFFF, "qoa_mob_untick", false }, { 0xF1F8FF, "qoa_mob_tick2", true },
        { 0xFFFFFF, "qoa_tra_untick", false }, { 0xF1F8FF, "qoa_mob_tick2", true } };
    for (std::size_t step = 0; step < std::size(looks); ++step) {
        SCOPED_TRACE(step);
        if (step > 0)
            ASSERT_TRUE(driver->tap(row));
        EXPECT_EQ(row->contentView()->backgroundColor(), Gfx::Color::rgb(looks[step].background));
        EXPECT_EQ(row->tickImg->image(), UI::Image::named(looks[step].tick));
        EXPECT_EQ(accounts->containBtn()->isUserInteractionEnabled(), looks[step].confirm);
    }
    ASSERT_TRUE(driver->tap(accounts->containBtn()));
    flow();
    // Both choosers closed: the form is on top with the pair.
    EXPECT_EQ(navigation->topViewController(), form);
    // The two left are the fixture's root controller and the form.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(form->gameText->text(), "星河战纪");
    EXPECT_EQ(form->subAccountText->text(), "星河小号1");
    ASSERT_TRUE(form->choseAccountModel);
    EXPECT_EQ(form->choseAccountModel->xh_username, "d1xh101a");

    ASSERT_TRUE(driver->typeText(form->serverText, "双线3服"));
    ASSERT_TRUE(driver->typeText(form->priceText, "100"));
    // The amount follows the price as it is typed: 100 less a fee of 5. The overlay must show the
    // same figure later on.
    EXPECT_EQ(form->moneyText->text(), "95.00元");
    edit(form->titleText, "星河战纪 满级号");
    edit(form->desText, "战舰全满级，资源很多，适合直接上手。");
    edit(form->passwordText, "ck2026");
    EXPECT_EQ(form->titleText->text(), "星河战纪 满级号");
    EXPECT_EQ(form->passwordText->text(), "ck2026");
    // Three is the least the form accepts, so this is the smallest set that gets as far as the
    // overlay.
    pickPhotos(*form, 3);
    ASSERT_EQ(form->pickerView->selectedPhotos.size(), 3u);

    ASSERT_TRUE(driver->tapText("确认出售"));
    flow();
    auto confirm = driver->first<TradeContainSellView>();
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(driver->viewWithText("本次出售可得95.00元"));
    EXPECT_TRUE(confirm->codeText()->isSecureTextEntry());
    // The numbered badges of the transfer notes are round: as wide as high, the radius half that.
    auto badges = driver->findAll([](UI::View& view) {
        auto* label = dynamic_cast<UI::Label*>(&view);
        return label && (label->text().utf8() == "1" || label->text().utf8() == "2") && view.layer().cornerRadius() > 0;
    }, false);
    ASSERT_FALSE(badges.empty());
    for (const auto& badge : badges) {
        EXPECT_DOUBLE_EQ(badge->frame().width(), badge->frame().height());
        EXPECT_DOUBLE_EQ(badge->layer().cornerRadius(), badge->frame().height() / 2);
    }
    // The tick only makes the button respond. The password is looked at when the button is tapped,
    // and an empty one is stopped in the app, before any trade_goods_add request goes out.
    EXPECT_FALSE(confirm->containBtn()->isUserInteractionEnabled());
    ASSERT_TRUE(driver->tap(confirm->tickBtn()));
    EXPECT_TRUE(confirm->containBtn()->isUserInteractionEnabled());
    ASSERT_TRUE(driver->tap(confirm->containBtn()));
    flow();
    EXPECT_TRUE(hasToast("请输入帐号登录密码"));
    EXPECT_TRUE(requests("trade_goods_add").empty());

    // A wrong password is refused and stays typed in the overlay.
    ASSERT_TRUE(driver->typeText(confirm->codeText(), "demo12"));
    ASSERT_TRUE(driver->tap(confirm->containBtn()));
    flow();
    EXPECT_TRUE(hasToast("密码错误"));
    EXPECT_EQ(driver->first<TradeContainSellView>(), confirm);
    EXPECT_EQ(confirm->codeText()->text(), "demo12");
    EXPECT_EQ(navigation->topViewController(), form);

    // Typing appends to the text kept from the refused attempt, so this one character completes
    // the password.
    ASSERT_TRUE(driver->typeText(confirm->codeText(), "3"));
    ASSERT_TRUE(driver->tap(confirm->containBtn()));
    flow();
    auto sent = requests("trade_goods_add");
    // The refused attempt was sent as well, which makes two requests. The accepted one is the
    // last, and its fields are checked below.
    ASSERT_EQ(sent.size(), 2u);
    const auto& publish = sent.back();
    EXPECT_EQ(field(publish, "code"), "demo123");
    EXPECT_EQ(field(publish, "gameid"), "101");
    EXPECT_EQ(field(publish, "xh_username"), "d1xh101a");
    EXPECT_EQ(field(publish, "server_info"), "双线3服");
    EXPECT_EQ(field(publish, "goods_price"), "100");
    EXPECT_EQ(field(publish, "xh_passwd"), "ck2026");
    EXPECT_EQ(field(publish, "xh_client"), "2");
    ASSERT_EQ(publish.files.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The upload names count from 1, so the picture at index 0 goes out as upload_pic1.
        EXPECT_EQ(publish.files[i].name, "upload_pic" + std::to_string(i + 1));
        EXPECT_EQ(publish.files[i].fileName, "upload_pic" + std::to_string(i + 1) + ".jpg");
    }
    EXPECT_TRUE(hasToast("提交成功，将于1~2个工作日内完成审核"));
    EXPECT_FALSE(driver->first<TradeContainSellView>());
    // Success closes the overlay and pops the form, which leaves the root controller alone on the
    // stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // The listing waits for review with its pictures; the review switch puts it on sale.
    std::int64_t gid = 0;
    // An ASSERT that fails inside this lambda returns from the lambda only. The gid found here is
    // used again below to look for the listing in the market, and it stays 0 if the row is not
    // found.
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT gid, status, seller_uid, goods_price, xh_passwd FROM trade_goods WHERE xh_username = 'd1xh101a'");
        ASSERT_EQ(rows.size(), 1u);
        gid = sellRowNumber(rows.front(), "gid");
        // Status 1 is a listing waiting for review; after approve() the same row reads 3.
        EXPECT_EQ(sellRowNumber(rows.front(), "status"), 1);
        EXPECT_EQ(sellRowNumber(rows.front(), "seller_uid"), 10001);
        EXPECT_EQ(sellRowNumber(rows.front(), "goods_price"), 100);
        // The inner join drops a picture that has no row in trade_upload_pics, so a count of 3
        // also shows that each was stored as an upload. Ordering by sort makes pictures[0] the
        // first file sent, whose bytes are compared below.
        auto pictures = database.query(
            "SELECT p.pid, p.pic_path FROM trade_goods_pics p JOIN trade_upload_pics u ON u.pid = p.pid WHERE p.gid = ? ORDER BY p.sort", { gid });
        ASSERT_EQ(pictures.size(), 3u);
        // The web host serves each picture whole at its address.
        const std::string first = "/upload/trade/" + std::to_string(sellRowNumber(pictures[0], "pid")) + ".jpg";
        // The stored path begins with the literal text {web}, while serve() is given the path
        // without it.
        EXPECT_EQ(Sandbox::Database::text(pictures[0], "pic_path"), "{web}" + first);
        auto served = Sandbox::TradeGoodsPictures::serve(database, first);
        EXPECT_EQ(served.status, 200);
        EXPECT_EQ(served.contentType, "image/jpeg");
        EXPECT_EQ(served.body, publish.files[0].bytes);
        // None of these names an uploaded picture. Number 12 is a picture of listing 710 in the
        // seeded data and still gives 404; the others have a name that is not a number, a step up
        // the directory tree, or no name at all.
        for (const char* path : { "/upload/trade/12.jpg", "/upload/trade/x.jpg", "/upload/trade/../1.jpg", "/upload/trade/" })
            EXPECT_EQ(Sandbox::TradeGoodsPictures::serve(database, path).status, 404) << path;
        EXPECT_TRUE(Sandbox::TradeSellReview::approve(database, gid, server.clock().now()));
        auto approved = database.query("SELECT status, verify_time FROM trade_goods WHERE gid = ?", { gid });
        EXPECT_EQ(sellRowNumber(approved.front(), "status"), 3);
        // This equality holds because the sandbox's clock does not move between the approval and
        // this read.
        EXPECT_EQ(sellRowNumber(approved.front(), "verify_time"), server.clock().now());
    });
    // The sub-account is no longer offered.
    Fnd::Json offered;
    TradeApi::getUserChargedGameSubAccountList(Fnd::Str("101"), [&](const Fnd::Json& reply) { offered = reply; }, {}, {});
    settle();
    // The array check comes first so that a failed or malformed reply is not mistaken for an empty
    // list.
    ASSERT_TRUE(offered["data"].isArray());
    EXPECT_EQ(offered["data"].size(), 0u);

    // In the market.
    Fnd::Json market;
    TradeApi::getTradeGoodsList(Fnd::Str("normal"), Fnd::Str("101"), Fnd::Str(""), 0, Fnd::Str("0"), 1, 12,
        [&](const Fnd::Json& reply) { market = reply; }, {});
    settle();
    ASSERT_TRUE(market["data"]["list"].isArray());
    bool listed = false;
    // Looks for the new gid anywhere in the returned list, because other listings of the game may
    // stand before it.
    for (const auto& goods : market["data"]["list"].items())
        listed = listed || goods["gid"].int64Value() == gid;
    EXPECT_TRUE(listed);
    TestSupport::expectRealFlow(server);
}

// Edit mode: game and sub-account are fixed, removed uploaded pictures go as d_pids, and the
// listing goes back to review.
TEST_F(TradeSellFlowTest, EditKeepsGameAndSendsRemovedPictures)
{
    // Listing 710 belongs to the signed-in user and comes with three pictures. In edit mode the
    // rules notice is not shown, and the form fills itself from a single trade_goods_info request.
    auto form = openForm(710);
    EXPECT_FALSE(driver->first<TradeRuleView1>());
    auto info = requests("trade_goods_info");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(field(info[0], "type"), "modify");
    EXPECT_EQ(form->gameText->text(), "星河战纪");
    EXPECT_EQ(form->passwordText->text(), "sx2026");
    EXPECT_EQ(form->priceText->text(), "100");
    EXPECT_EQ(form->moneyText->text(), "95.00元");
    ASSERT_TRUE(form->pickerView);
    ASSERT_EQ(form->photoAry->size(), 3u);
    // Compares pointers: the grid and the form hold the same array. That is why deleting through
    // the grid's cells below also shortens form->photoAry.
    EXPECT_EQ(form->pickerView->selectedNetPhotos, form->photoAry);

    ASSERT_TRUE(driver->tap(form->gameText));
    flow();
    EXPECT_TRUE(hasToast("游戏名无法修改"));
    ASSERT_TRUE(driver->tap(form->subAccountText));
    flow();
    EXPECT_TRUE(hasToast("小号无法修改"));
    EXPECT_EQ(navigation->topViewController(), form);

    // Deletes pictures 12 and 57 through their delete buttons.
    for (int round = 0; round < 2; ++round) {
        form->pickerView->collectionView->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<QuillImagesCell>(form->pickerView->collectionView->cellForItemAtIndexPath(UI::IndexPath::forItem(0, 0)));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver->tap(cell->deleteBtn()));
        flow();
    }
    // Each removed pid is appended behind an underscore, so the list also starts with one.
    EXPECT_EQ(form->delImgPid(), "_12_57");
    ASSERT_EQ(form->photoAry->size(), 1u);
    EXPECT_EQ((*form->photoAry)[0]["pid"].intValue(), 58);
    // The one remaining picture and the add cell.
    EXPECT_EQ(form->pickerView->collectionView->numberOfItemsInSection(0), 2);

    ASSERT_TRUE(driver->tapText("确认出售"));
    flow();
    // The minimum counts uploaded and newly picked pictures together: 1 is refused here, while 1 +
    // 2 = 3 passes below.
    EXPECT_TRUE(hasToast("游戏截图不少于3张"));
    pickPhotos(*form, 2);
    ASSERT_TRUE(driver->tapText("确认出售"));
    flow();
    // An edit is sent at once, without the password overlay, which is why the request carries no
    // code.
    EXPECT_FALSE(driver->first<TradeContainSellView>());
    auto sent = requests("trade_goods_edit");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(field(sent[0], "d_pids"), "_12_57");
    EXPECT_EQ(field(sent[0], "gid"), "710");
    EXPECT_EQ(field(sent[0], "xh_username"), "d1xh101b");
    EXPECT_FALSE(sent[0].decoded->has("code"));
    // Only the two new pictures are uploaded; the kept one is already on the server.
    EXPECT_EQ(sent[0].files.size(), 2u);
    EXPECT_TRUE(hasToast("提交成功，将于1~2个工作日内完成审核"));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    server.withDatabase([&](Sandbox::Database& database) {
        auto pictures = database.query("SELECT pid FROM trade_goods_pics WHERE gid = 710 ORDER BY sort");
        ASSERT_EQ(pictures.size(), 3u);
        // The kept picture comes first in the sort order, ahead of the two new ones.
        EXPECT_EQ(sellRowNumber(pictures[0], "pid"), 58);
        auto row = database.query("SELECT status FROM trade_goods WHERE gid = 710");
        EXPECT_EQ(sellRowNumber(row.front(), "status"), 1);
    });
    TestSupport::expectRealFlow(server);
}

// The sandbox keeps a seller to their own listings and sub-accounts, and d_pids to the edited
// listing's pictures.
TEST_F(TradeSellFlowTest, SandboxRefusesWhatIsNotTheSellers)
{
    // The form would stop some of these requests itself, so they go straight to TradeApi and the
    // refusal has to come from the sandbox.
    const HTTP::Images three(3, Gfx::Image::make(Gfx::Bitmap(8, 6)));
    struct Case {
        const char* what;
        std::function<void(TradeApi::Success)> send;
        const char* msg;
    };
    const std::vector<Case> cases {
        { "another user's sub-account", [&](TradeApi::Success done) {
             // Server, price, title, password and pictures are all acceptable, so the owner of the
             // sub-account is the one thing left to refuse.
             TradeApi::userPublishSellAccountInfo(Fnd::Str("102"), Fnd::Str("d2xh102a"), Fnd::Str("1服"), 2, Fnd::Str("50"), Fnd::Str("标题标题标题"),
                 Fnd::Str(""), Fnd::Str("demo123"), Fnd::Str(""), three, done, {});
         }, "请选择您在该游戏的小号" },
        { "a sub-account on sale", [&](TradeApi::Success done) {
             TradeApi::userPublishSellAccountInfo(Fnd::Str("101"), Fnd::Str("d1xh101b"), Fnd::Str("1服"), 2, Fnd::Str("50"), Fnd::Str("标题标题标题"),
                 Fnd::Str(""), Fnd::Str("demo123"), Fnd::Str(""), three, done, {});
         }, "该小号已在出售中" },
        { "two pictures", [&](TradeApi::Success done) {
             // The seller's own free sub-account, so nothing but the picture count is wrong. The
             // form has the same limit and message, but the sandbox checks it again.
             TradeApi::userPublishSellAccountInfo(Fnd::Str("101"), Fnd::Str("d1xh101a"), Fnd::Str("1服"), 2, Fnd::Str("50"), Fnd::Str("标题标题标题"),
                 Fnd::Str(""), Fnd::Str("demo123"), Fnd::Str(""), HTTP::Images(three.begin(), three.begin() + 2), done, {});
         }, "游戏截图不少于3张" },
        { "another user's listing", [&](TradeApi::Success done) {
             // The reply for someone else's listing says that it does not exist, not that it
             // belongs to another user.
             TradeApi::userModifySellAccountInfo(Fnd::Str("102"), Fnd::Str("d2xh102b"), Fnd::Str("1服"), 2, Fnd::Str("50"), Fnd::Str("标题标题标题"),
                 Fnd::Str(""), three, 716, Fnd::Str(""), Fnd::Str(""), done, {});
         }, "商品不存在" },
        { "a sold listing", [&](TradeApi::Success done) {
             // This listing is the seller's own; here its status is what blocks the edit.
             TradeApi::userModifySellAccountInfo(Fnd::Str("202"), Fnd::Str("d1xh202d"), Fnd::Str("1服"), 2, Fnd::Str("50"), Fnd::Str("标题标题标题"),
                 Fnd::Str(""), three, 715, Fnd::Str(""), Fnd::Str(""), done, {});
         }, "该商品当前状态无法编辑" },
        // Pictures of listing 711 named while editing 710 stay; 710 keeps its three.
        { "pictures of another listing", [&](TradeApi::Success done) {
             // The d_pids mix two pictures of another listing with a part that is not a number and
             // empty parts. These are passed over and the edit still succeeds. No new pictures are
             // sent, as the three that 710 keeps meet the minimum.
             TradeApi::userModifySellAccountInfo(Fnd::Str("101"), Fnd::Str("d1xh101b"), Fnd::Str("1服"), 2, Fnd::Str("50"), Fnd::Str("标题标题标题"),
                 Fnd::Str(""), {}, 710, Fnd::Str("_107_108_x__"), Fnd::Str(""), done, {});
         }, "提交成功" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fnd::Json reply;
        // Refusals arrive through the success callback too, as an ordinary reply with its own msg.
        // If no reply comes, the fresh Json has no message and the comparison fails.
        c.send([&](const Fnd::Json& answer) { reply = answer; });
        settle();
        EXPECT_EQ(reply["msg"].str(), c.msg);
    }
    server.withDatabase([&](Sandbox::Database& database) {
        // The replies alone would not show a partial write, so the tables are read as well: both
        // listings keep three pictures, and the refused publish with two pictures left no row
        // behind.
        EXPECT_EQ(database.query("SELECT pid FROM trade_goods_pics WHERE gid = 711").size(), 3u);
        EXPECT_EQ(database.query("SELECT pid FROM trade_goods_pics WHERE gid = 710").size(), 3u);
        EXPECT_TRUE(database.query("SELECT gid FROM trade_goods WHERE xh_username = 'd1xh101a'").empty());
    });
    TestSupport::expectRealFlow(server);
}

// The editor: placeholder, the cut at the maximum, the minimum to save; the keyboard
// avoidance is off while it shows.
TEST_F(TradeSellFlowTest, EditorCutsAndRefusesShortTexts)
{
    auto form = openForm();
    closeRules();
    ASSERT_TRUE(driver->tap(form->titleText));
    flow();
    auto editor = top<TradeSetGoodsTitleOrDesVC>();
    ASSERT_TRUE(editor);
    // The switch sits on a shared object and so outlives the editor. It is checked again after the
    // save, when it must be on once more for the form's own fields.
    EXPECT_FALSE(UI::KeyboardAvoidance::shared().isEnabled());
    EXPECT_FALSE(editor->placeLab()->isHidden());
    // Five units, one short of the title's minimum of 6, so the save is refused and the editor
    // stays open with its text.
    editor->contentText()->insertText("五个字标题");
    EXPECT_TRUE(editor->placeLab()->isHidden());
    ASSERT_TRUE(driver->tap(editor->saveBtn()));
    flow();
    EXPECT_TRUE(hasToast("标题不少于6个字"));
    EXPECT_EQ(navigation->topViewController(), editor);
    // A paste past 20 units keeps 20, and never half an emoji.
    editor->contentText()->insertText("一二三四五六七八九十一二三四" "\xF0\x9F\x98\x80" "尾");
    // The 5 units already there and the 14 characters before the emoji make 19. The emoji needs
    // two units and would reach 21, so it is left out whole, and the character after it goes too
    // because the cut keeps a prefix. The result is 19 units long, not 20.
    EXPECT_EQ(editor->contentText()->text(), "五个字标题一二三四五六七八九十一二三四");
    ASSERT_TRUE(driver->tap(editor->saveBtn()));
    flow();
    EXPECT_EQ(navigation->topViewController(), form);
    EXPECT_TRUE(UI::KeyboardAvoidance::shared().isEnabled());
    EXPECT_EQ(form->titleText->text(), "五个字标题一二三四五六七八九十一二三四");

    // Reopened with text: no placeholder; emptied: the placeholder again.
    ASSERT_TRUE(driver->tap(form->titleText));
    flow();
    editor = top<TradeSetGoodsTitleOrDesVC>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->placeLab()->isHidden());
    // Deletes step by step until nothing is left, the way the key would, so the placeholder has to
    // come back through the editor's own handling of changes.
    while (!editor->contentText()->text().isEmpty())
        editor->contentText()->deleteBackward();
    EXPECT_FALSE(editor->placeLab()->isHidden());
    TestSupport::expectRealFlow(server);
}

// A sub-account list that is no list shows the empty picture; server and price are cut as typed.
TEST_F(TradeSellFlowTest, TypedFieldsAndEmptySubAccountList)
{
    auto form = openForm();
    closeRules();
    // Thirteen characters typed, twelve kept. The price below is cut from six digits to five.
    ASSERT_TRUE(driver->typeText(form->serverText, "一二三四五六七八九十一二三"));
    EXPECT_EQ(form->serverText->text(), "一二三四五六七八九十一二");
    ASSERT_TRUE(driver->typeText(form->priceText, "123456"));
    EXPECT_EQ(form->priceText->text(), "12345");
    // Worked out from the cut price and not from the typed one: 12345 less 5 percent (617.25) is
    // 11727.75.
    EXPECT_EQ(form->moneyText->text(), "11727.75元");

    // Replaces the sandbox's handler before the chooser asks, and answers with a JSON string where
    // an array is expected. The chooser must take that as no rows.
    server.handlers().add("trade_user_xhlist", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok("\"\""); });
    auto game = std::make_shared<GameModel>();
    game->gameid = Fnd::Str("101");
    game->gamename = Fnd::Str("星河战纪");
    // Setting the model directly stands in for a visit to the game chooser; without it the tap
    // below would only raise the toast asking for a game.
    form->chosedGameModel = game;
    ASSERT_TRUE(driver->tap(form->subAccountText));
    flow();
    auto accounts = top<TradeChooseSubAccountVC>();
    ASSERT_TRUE(accounts);
    EXPECT_TRUE(accounts->accAry.empty());
    auto footer = accounts->accTable->tableFooterView();
    ASSERT_TRUE(footer);
    EXPECT_GT(footer->frame().height(), 20);
    EXPECT_FALSE(accounts->containBtn()->isUserInteractionEnabled());
    TestSupport::expectRealFlow(server);
}

// A failed list (HTTP 500) or a refused one leaves either chooser empty, without the empty
// picture: the transport's toast, or the refusal's message.
TEST_F(TradeSellFlowTest, FailedListsLeaveBothChoosersEmpty)
{
    auto form = openForm();
    closeRules();
    // Looks through the footer's direct subviews only, and takes a missing footer as no picture. A
    // failed list must not look like a list that is really empty.
    const auto showsEmptyPicture = [](const std::shared_ptr<UI::View>& footer) {
        if (!footer)
            return false;
        for (const auto& child : footer->subviews()) {
            auto picture = std::dynamic_pointer_cast<UI::ImageView>(child);
            if (picture && picture->image() == UI::Image::named("qj_none2"))
                return true;
        }
        return false;
    };
    auto game = std::make_shared<GameModel>();
    game->gameid = Fnd::Str("101");
    game->gamename = Fnd::Str("星河战纪");
    struct Case {
        const char* what;
        TestSupport::Reply reply;
        const char* toast;
    };
    // The first reply fails in the transport and brings up its general toast. The second is a
    // valid answer with state error, whose own msg is shown.
    const Case cases[] = { { "failed", TestSupport::ReplyKind::ServerError, "网络连接失败，请检查您的网络" },
        { "refused", R"({"state":"error","msg":"暂无充值记录"})", "暂无充值记录" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* action : { "trade_user_game", "trade_user_xhlist" }) {
            SCOPED_TRACE(action);
            TestSupport::putReply(server, action, c.reply);
            // Both actions of a case expect the same message, so hasToast() would be satisfied by
            // the first one's toast. Counting before and after shows that this round added exactly
            // one.
            const auto toastsBefore = toasts().size();
            const bool games = std::string(action) == "trade_user_game";
            // Set again in every round because the sub-account field needs a game before it opens
            // its chooser.
            form->chosedGameModel = game;
            ASSERT_TRUE(driver->tap(games ? form->gameText : form->subAccountText));
            flow();
            std::shared_ptr<UI::TableView> table;
            if (games) {
                auto chooser = top<TradeChooseGameVC>();
                ASSERT_TRUE(chooser);
                EXPECT_TRUE(chooser->gameAry.empty());
                table = chooser->gameTable;
            } else {
                auto chooser = top<TradeChooseSubAccountVC>();
                ASSERT_TRUE(chooser);
                EXPECT_TRUE(chooser->accAry.empty());
                EXPECT_FALSE(chooser->containBtn()->isUserInteractionEnabled());
                table = chooser->accTable;
            }
            EXPECT_EQ(table->numberOfRowsInSection(0), 0);
            EXPECT_FALSE(showsEmptyPicture(table->tableFooterView()));
            ASSERT_EQ(toasts().size(), toastsBefore + 1);
            EXPECT_EQ(toasts().back(), c.toast);
            // Returns to the form, since the next round starts by tapping one of its fields.
            navigation->popViewController(false);
            flow();
            ASSERT_EQ(navigation->topViewController(), form);
        }
    }
    TestSupport::expectRealFlow(server);
}

}
