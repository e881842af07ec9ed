/*
 * Tests the real-name page from loading the user to submitting the form, with the sandbox playing
 * the server. open() sets the get_userinfo reply, configures the page and shows it; the reply and
 * the reverification flag decide which fields and rows exist. fill() and a tap on the submit
 * button then send cert_add, and the tests read the request, the toast, the notification and the
 * navigation state that follow. Other tests cover the code button's countdown, the policy page,
 * the traditional script and the rendered layout. Replies must be in place before the action that
 * asks for them, since the page loads the user as it opens.
 */
#include "account/VerifyRealNameVC.h"
#include "account/realname/AntiAddictionPolicyVC.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextField.h"
#include "tests/account/realname/AccountScreenFixture.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <filesystem>
#include <vector>

namespace AccountScreenTests {

namespace {

// Empty strings count as nothing on record, so a page opened with this reply has both fields
// editable and shows the whole form.
const char* const unverifiedUser = R"({"state":"ok","data":{"uid":4711,"username":"player01","real_name":"","idcard":""}})";
const char* const verifiedUser
    = R"({"state":"ok","data":{"uid":4711,"username":"player01","real_name":"张三","idcard":"110101199003074514"}})";

}

class VerifyRealName : public AccountScreenFixture {
protected:
    // The base constructor has already set the window's root and settled, so the login is in place
    // before a test opens a page.
    VerifyRealName() { logIn(); }

    // Opens the page as the router does: pushed, or presented in its own BaseNavVC ("1").
    std::shared_ptr<VerifyRealNameVC> open(const TestSupport::Reply& userReply, const Fnd::Str& backFlag = "",
        const std::function<void(VerifyRealNameVC&)>& setUp = {})
    {
        TestSupport::putReply(sandbox, "get_userinfo", userReply);
        auto screen = VerifyRealNameVC::make();
        screen->backFlag = backFlag;
        // Runs before the page is shown, because flags such as IsAgainVerify must be set when the
        // user's reply arrives and the form is built. It is called inside open(), so callers may
        // capture their locals by reference.
        if (setUp)
            setUp(*screen);
        if (backFlag == "1") {
            auto presented = BaseNavVC::make(screen);
            presented->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
            // The page is pushed on the new BaseNavVC, not on navigation, so navigation keeps home
            // on top and the page is reached through presentedViewController().
            navigation->presentViewController(presented, true);
        } else {
            navigation->pushViewController(screen, true);
        }
        settle();
        return screen;
    }

    // Types only into fields the page left editable, so a name or number on record wins over the
    // argument: with 李四 on record, passing 王五 changes nothing. The phone and code fields must
    // exist, so call this only when the form is shown.
    void fill(VerifyRealNameVC& screen, const char* name, const char* idcard, const char* phone, const char* code)
    {
        if (screen.nameText->isEnabled())
            driver->typeText(screen.nameText, name);
        if (screen.idText->isEnabled())
            driver->typeText(screen.idText, idcard);
        driver->typeText(screen.phoneText, phone);
        driver->typeText(screen.codeText, code);
    }
};

TEST_F(VerifyRealName, AVerifiedUserSeesTheRecordReadOnlyWithoutTheForm)
{
    auto screen = open(verifiedUser);
    ASSERT_TRUE(screen->nameText);
    EXPECT_EQ(screen->nameText->text(), "张三");
    EXPECT_EQ(screen->idText->text(), "110101199003074514");
    EXPECT_FALSE(screen->nameText->isEnabled());
    EXPECT_FALSE(screen->idText->isEnabled());
    // With a complete record these rows are not created at all, rather than hidden, so code that
    // uses phoneText or codeBtn has to allow for null.
    EXPECT_EQ(screen->phoneText, nullptr);
    EXPECT_EQ(screen->codeBtn, nullptr);
    EXPECT_EQ(driver->viewWithText("提交"), nullptr);
    EXPECT_NE(driver->viewWithText("4.未成年身份信息进行实名认证无效哟~"), nullptr);
    EXPECT_EQ(screen->title(), "实名认证");
}

// The form by the record and the reverification flag: a field is editable only while its value
// is missing; the number, code and submit rows show unless both values are known, and always
// for a reverification.
TEST_F(VerifyRealName, TheFormFollowsTheRecordAndTheReverificationFlag)
{
    struct Case {
        const char* name;
        const char* data;
        bool again;
        bool nameEditable, idEditable, form;
    };
    // A missing field and a JSON null act like an empty string. The two fields are judged
    // separately: with only the name known, the name is locked, the number is editable and the
    // form shows. Reverifying a complete record brings the form back but leaves both fields
    // locked.
    const Case cases[] = {
        { "verified", R"("real_name":"张三","idcard":"110101199003074514")", false, false, false, false },
        { "verified, again", R"("real_name":"张三","idcard":"110101199003074514")", true, false, false, true },
        { "name only", R"("real_name":"张三","idcard":"")", false, false, true, true },
        { "number only", R"("real_name":"","idcard":"110101199003074514")", false, true, false, true },
        { "neither", R"("real_name":"","idcard":"")", false, true, true, true },
        { "neither, again", R"("real_name":"","idcard":"")", true, true, true, true },
        { "no fields", R"("uid":4711)", false, true, true, true },
        { "nulls", R"("real_name":null,"idcard":null)", false, true, true, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string reply = std::string(R"({"state":"ok","data":{"username":"player01",)") + test.data + "}}";
        auto screen = open(reply.c_str(), "", [&](VerifyRealNameVC& page) { page.IsAgainVerify = test.again; });
        ASSERT_TRUE(screen->nameText && screen->idText);
        EXPECT_EQ(screen->nameText->isEnabled(), test.nameEditable);
        EXPECT_EQ(screen->idText->isEnabled(), test.idEditable);
        EXPECT_EQ(screen->phoneText != nullptr, test.form);
        EXPECT_EQ(screen->codeBtn != nullptr, test.form);
        EXPECT_EQ(driver->viewWithText("提交") != nullptr, test.form);
        // Returns to home before the next case, so that the lookup of 提交 by its text concerns that
        // case's page and not the one before.
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(VerifyRealName, NothingIsBuiltUntilTheUserLoads)
{
    struct Case {
        const char* name;
        TestSupport::Reply reply;
        const char* toast;
    };
    const Case cases[] = {
        { "data not a dictionary", R"({"state":"ok","data":"x"})", nullptr },
        { "refused", R"({"state":"error","msg":"服务繁忙"})", "服务繁忙" },
        { "no reply", TestSupport::ReplyKind::ServerError, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto screen = open(test.reply);
        EXPECT_EQ(screen->nameText, nullptr);
        EXPECT_EQ(driver->viewWithText("应国家相关法律，请进行实名认证："), nullptr);
        // A null toast in the table means the text is not checked, not that no toast may appear.
        if (test.toast) {
            EXPECT_EQ(lastToast(), test.toast);
        }
        navigation->popToRootViewController(false);
        settle();
    }

    // While the user is asked for, the page is empty too.
    TestSupport::putReply(sandbox, "get_userinfo", TestSupport::ReplyKind::Held);
    answer("get_userinfo", unverifiedUser);
    auto waiting = VerifyRealNameVC::make();
    // open() cannot be used here: it settles, and settling waits for transfers to end, which a
    // held request does not do until it is released.
    navigation->pushViewController(waiting, false);
    // Waits in real time until the request has reached the sandbox, so the checks below look at a
    // page that has asked for its user and has no answer yet.
    ASSERT_TRUE(sandbox.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_EQ(waiting->nameText, nullptr);
    EXPECT_EQ(driver->viewWithText("应国家相关法律，请进行实名认证："), nullptr);
    sandbox.releaseHeld();
    settle();
    EXPECT_NE(waiting->nameText, nullptr);
}

TEST_F(VerifyRealName, AnExpiredSessionOpensTheLoginFlowOverTheEmptyPage)
{
    auto screen = open(R"({"state":"no_login","msg":"请重新登录"})");
    EXPECT_EQ(screen->nameText, nullptr);
    EXPECT_GT(driver->presentedChain().size(), 1u);
    // The login flow is presented rather than pushed, so the empty page stays on top of
    // navigation's stack beneath it.
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(VerifyRealName, SubmitSendsTheRecordOrTheTypedValues)
{
    struct Case {
        const char* name;
        const char* userReply;
        bool again;
        Fnd::Str pageId;
        Sandbox::FieldList expected; // real_name, idcard, mobile, code, modify, page_id
    };
    const char* const nameOnly = R"({"state":"ok","data":{"real_name":"李四","idcard":""}})";
    // Each case types the same four values, but a value on record replaces the typed one: 李四 is
    // sent although 王五 was passed. modify follows the reverification flag, "1" when set and "0"
    // otherwise. For page_id only "1" goes through here; a nil string, "2" and the text "(null)"
    // are all sent as "0".
    const Case cases[] = {
        { "first verification", unverifiedUser, false, "1",
            { { "real_name", "王五" }, { "idcard", "110101199003074514" }, { "mobile", "13800138000" }, { "code", "123456" },
                { "modify", "0" }, { "page_id", "1" } } },
        { "re-verification of a verified user", verifiedUser, true, Fnd::Str(),
            { { "real_name", "张三" }, { "idcard", "110101199003074514" }, { "mobile", "13800138000" }, { "code", "123456" },
                { "modify", "1" }, { "page_id", "0" } } },
        { "only the name on record", nameOnly, false, "2",
            { { "real_name", "李四" }, { "idcard", "110101199003074514" }, { "mobile", "13800138000" }, { "code", "123456" },
                { "modify", "0" }, { "page_id", "0" } } },
        { "only the name on record, re-verification", nameOnly, true, "(null)",
            { { "real_name", "李四" }, { "idcard", "110101199003074514" }, { "mobile", "13800138000" }, { "code", "123456" },
                { "modify", "1" }, { "page_id", "0" } } },
    };
    // The refusal keeps the page open, which lets each case check the request and then what is
    // left in the form.
    answer("cert_add", R"({"state":"error","msg":"验证码错误"})");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Requests pile up over the cases, so each one expects exactly one more than before and
        // reads the last.
        auto before = sent("cert_add").size();
        auto screen = open(test.userReply, "", [&](VerifyRealNameVC& page) {
            page.IsAgainVerify = test.again;
            page.pageId = test.pageId;
        });
        fill(*screen, "王五", "110101199003074514", "13800138000", "123456");
        ASSERT_TRUE(driver->tapText("提交"));
        settle();
        auto requests = sent("cert_add");
        ASSERT_EQ(requests.size(), before + 1);
        for (const auto& [key, value] : test.expected)
            EXPECT_EQ(requests.back().value(key), value) << key;
        // A refusal shows the server's text; the form keeps what was typed.
        EXPECT_EQ(lastToast(), "验证码错误");
        EXPECT_EQ(navigation->topViewController(), screen);
        EXPECT_EQ(screen->phoneText->text(), "13800138000");
        navigation->popToRootViewController(false);
        settle();
    }
}

// The page does not check for blanks itself: a submit with nothing typed still reaches the server,
// whose message tells the user what is missing.
TEST_F(VerifyRealName, AnEmptyFormIsSentAsItIs)
{
    answer("cert_add", R"({"state":"error","msg":"请填写完整"})");
    for (const char* pageId : { "", "0" }) {
        auto screen = open(unverifiedUser, "", [&](VerifyRealNameVC& page) { page.pageId = pageId; });
        ASSERT_TRUE(driver->tapText("提交"));
        settle();
        navigation->popToRootViewController(false);
        settle();
    }
    auto requests = sent("cert_add");
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        for (const char* key : { "real_name", "idcard", "mobile", "code" }) {
            // value() alone might not tell an empty field from an absent one, so has() checks that
            // the key was sent.
            EXPECT_TRUE(request.has(key)) << key;
            EXPECT_EQ(request.value(key), "") << key;
        }
        EXPECT_EQ(request.value("page_id"), "0");
    }
}

TEST_F(VerifyRealName, SuccessRefreshesTheUserResumesTheOpenerAndAnnouncesTheReward)
{
    struct Case {
        const char* name;
        const char* data;
        int posts;
        const char* amount;
    };
    // open_pop asks for the reward as the number 1 or the text "1"; "0" or a missing key posts
    // nothing, even with an amount present. The amount is passed on as text in both forms: 10
    // becomes "10" and "5.5" stays as it is.
    const Case cases[] = {
        { "open_pop 1, amount 10", R"({"open_pop":1,"amount":10})", 1, "10" },
        { "open_pop \"1\", amount text", R"({"open_pop":"1","amount":"5.5"})", 1, "5.5" },
        { "open_pop 0", R"({"open_pop":"0","amount":10})", 0, nullptr },
        { "open_pop missing", R"({"amount":10})", 0, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        answer("cert_add", std::string(R"({"state":"ok","data":)") + test.data + "}");
        // A new record for each case, so posts starts at zero; the records of earlier cases go on
        // counting separately.
        auto reward = watch(VerifyRealNameVC::successNotification);
        int resumed = 0;
        // Counted before open(), so the expected increase of 2 is one load when the page opens and
        // one after the successful submit.
        auto userRequests = sent("get_userinfo").size();
        std::weak_ptr<VerifyRealNameVC> gone;
        {
            auto screen = open(unverifiedUser, "", [&](VerifyRealNameVC& page) { page.bindSuccessClick = [&] { ++resumed; }; });
            // The strong pointer ends with this block, before the loop settles, so the page can be
            // released once it is popped and expired() shows that nothing else keeps it.
            gone = screen;
            fill(*screen, "王五", "110101199003074514", "13800138000", "123456");
            ASSERT_TRUE(driver->tapText("提交"));
        }
        settle();
        EXPECT_EQ(resumed, 1);
        // The page is popped and released; the user is loaded again after the opening.
        EXPECT_EQ(navigation->topViewController(), home);
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(sent("get_userinfo").size(), userRequests + 2);
        EXPECT_EQ(reward->posts, test.posts);
        if (test.amount) {
            EXPECT_EQ(reward->userInfo, Fnd::Json::object({ { "amount", test.amount } }));
        }
        // A first verification leaves this key unset; the reverification test below expects "1"
        // under it.
        EXPECT_TRUE(Fnd::UserDefaults::standard().stringForKey(VerifyRealNameVC::tradeVerifyDefaultsKey).isNil());
    }
}

// The server's reply asks for the reward popup, yet a reverification posts no notification, does
// not call bindSuccessClick and does not load the user again. It stores "1" under
// tradeVerifyDefaultsKey and dismisses the page.
TEST_F(VerifyRealName, AReverificationIsRememberedAndDismissesOnly)
{
    answer("cert_add", R"({"state":"ok","data":{"open_pop":1,"amount":10}})");
    auto reward = watch(VerifyRealNameVC::successNotification);
    int resumed = 0;
    auto screen = open(verifiedUser, "1", [&](VerifyRealNameVC& page) {
        page.IsAgainVerify = true;
        page.type = 1;
        page.bindSuccessClick = [&] { ++resumed; };
    });
    ASSERT_NE(navigation->presentedViewController(), nullptr);
    // Taken after the page has loaded its user, so an unchanged count at the end means the submit
    // caused no further load.
    auto userRequests = sent("get_userinfo").size();
    // Both identity fields are locked for this verified user, so fill() skips the two empty
    // strings and only the phone and code are typed.
    fill(*screen, "", "", "13800138000", "123456");
    ASSERT_TRUE(driver->tapText("提交"));
    settle();
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey(VerifyRealNameVC::tradeVerifyDefaultsKey), "1");
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(reward->posts, 0);
    EXPECT_EQ(sent("get_userinfo").size(), userRequests);
}

TEST_F(VerifyRealName, APagePresentedForAPaymentClosesByDismissal)
{
    answer("cert_add", R"({"state":"ok","data":{}})");
    auto screen = open(unverifiedUser, "1", [](VerifyRealNameVC& page) {
        page.type = 1;
        page.bindSuccessClick = [] { };
    });
    fill(*screen, "王五", "110101199003074514", "13800138000", "123456");
    ASSERT_TRUE(driver->tapText("提交"));
    settle();
    // This is the check that shows the page has closed; home was on top of navigation even while
    // the page was presented.
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(VerifyRealName, TheCodeButtonChecksTheNumberThenCountsDown)
{
    struct Case {
        const char* phone;
        const char* toast;
    };
    // The empty text has a message of its own. Both wrong numbers are ten digits long, the second
    // in full-width digits, while the 13800138000 accepted below has eleven.
    const Case refused[] = {
        { "", "请输入手机号!" },
        { "1380013800", "请输入正确的手机号!" },
        { "１３８００１３８００", "请输入正确的手机号!" },
    };
    answer("get_code", R"({"state":"ok"})");
    auto screen = open(unverifiedUser);
    for (const auto& test : refused) {
        SCOPED_TRACE(test.phone);
        screen->phoneText->setText(test.phone);
        ASSERT_TRUE(driver->tap(screen->codeBtn));
        settle();
        EXPECT_EQ(lastToast(), test.toast);
        driver->advance(0.3);
    }
    // All three refusals happen on the page, before anything is sent.
    EXPECT_TRUE(sent("get_code").empty());

    screen->phoneText->setText("13800138000");
    EXPECT_EQ(screen->codeBtn->currentTitle(), "获取验证码");
    ASSERT_TRUE(driver->tap(screen->codeBtn));
    // settle() could move the virtual clock while transitions run and use up part of the
    // countdown. Leaving the clock still makes the titles below exact.
    finishRequests();
    auto requests = sent("get_code");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("mobile"), "13800138000");
    EXPECT_EQ(requests[0].value("is_check"), "3");
    EXPECT_EQ(lastToast(), "短信已发送，请注意查收!");
    // The button ignores touches for the whole countdown, so another code cannot be asked for by
    // tapping it.
    EXPECT_FALSE(screen->codeBtn->isUserInteractionEnabled());
    driver->advance(1);
    // After n seconds the title shows 59 - n: 58 after one second and 1 after 58. At 59 seconds
    // the button works again, with 发送验证码 in place of its first title 获取验证码.
    EXPECT_EQ(screen->codeBtn->currentTitle(), "重发(58)");
    driver->advance(57);
    EXPECT_EQ(screen->codeBtn->currentTitle(), "重发(1)");
    driver->advance(1);
    EXPECT_EQ(screen->codeBtn->currentTitle(), "发送验证码");
    EXPECT_TRUE(screen->codeBtn->isUserInteractionEnabled());
}

TEST_F(VerifyRealName, ARefusedCodeRequestShowsTheServersText)
{
    answer("get_code", R"({"state":"error","msg":"该手机号请求过于频繁"})");
    auto screen = open(unverifiedUser);
    screen->phoneText->setText("13800138000");
    ASSERT_TRUE(driver->tap(screen->codeBtn));
    settle();
    EXPECT_EQ(lastToast(), "该手机号请求过于频繁");
    EXPECT_TRUE(screen->codeBtn->isUserInteractionEnabled());
    // One second is enough for a running countdown to show 重发(58). The title is still the first
    // one, so a refused request starts no countdown.
    driver->advance(1);
    EXPECT_EQ(screen->codeBtn->currentTitle(), "获取验证码");
}

TEST_F(VerifyRealName, ThePolicyLinkOpensThePolicyPage)
{
    auto screen = open(unverifiedUser);
    auto note = driver->viewWithText(
        "1.根据国家未成年防沉迷政策要求，将限制未成年人每日游戏时间，充值等，详细请查看《防沉迷政策》;");
    ASSERT_NE(note, nullptr);
    driver->tapAt({ note->frame().midX(), note->frame().midY() });
    settle();
    // The cast also checks the type: it gives null if the page on top is anything but the policy
    // page.
    auto policy = std::dynamic_pointer_cast<AntiAddictionPolicyVC>(navigation->topViewController());
    ASSERT_NE(policy, nullptr);
    EXPECT_EQ(policy->title(), "防沉迷政策");
    EXPECT_NE(driver->viewWithText("三.规范向未成年人提供付费服务"), nullptr);
    // The nine labels follow each other 10s apart.
    auto first = driver->viewWithText("为规范网络游戏服务，国家新闻出版署发布《关于防止未成年人沉迷网络游戏的通知》：");
    auto second = driver->viewWithText("一、实行网络游戏用户账号实名注册制度");
    ASSERT_TRUE(first && second);
    EXPECT_DOUBLE_EQ(first->frame().y(), 44 + 44 + 15);
    EXPECT_DOUBLE_EQ(second->frame().y(), first->frame().maxY() + 10);
    // The three numbered headings are bold; the preamble and the rules are not.
    std::vector<bool> bold;
    // Goes through direct subviews in order and skips those that are not labels. Comparing the
    // whole vector checks the number of labels as well as the weights, with the headings at the
    // second, fourth and sixth places.
    for (const auto& child : policy->view()->subviews())
        if (auto label = std::dynamic_pointer_cast<UI::Label>(child))
            bold.push_back(label->font().weight == Gfx::Font::Weight::Bold);
    EXPECT_EQ(bold, (std::vector<bool> { false, true, false, true, false, true, false, false, false }));
}

TEST_F(VerifyRealName, TheTraditionalScriptConvertsThePageAndThePolicy)
{
    // The script is switched before the page opens, so the page is built with the converted texts.
    useTraditionalScript();
    auto screen = open(unverifiedUser);
    ASSERT_TRUE(screen->codeBtn);
    expectTextsInTraditional(*screen, "实名认证");
    // Called directly because the note is now in traditional characters, so the simplified
    // sentence that finds it in the test above would not match.
    screen->antiAddictionPolicy();
    settle();
    auto policy = navigation->topViewController();
    // Makes sure a new page was opened, so the second round of text checks does not run on the
    // first page again.
    ASSERT_NE(policy, screen);
    expectTextsInTraditional(*policy, "防沉迷政策");
}

TEST_F(VerifyRealName, TheFormRendersWithItsRowsWhereTheLayoutPutsThem)
{
    auto screen = open(unverifiedUser);
    settle();
    // 375-wide screen, s = 1: rows 16 from the left, 343 wide, 50 high, 10 apart.
    auto nameRow = screen->nameText->superview();
    auto phoneRow = screen->phoneText->superview();
    auto codeRow = screen->codeText->superview();
    EXPECT_DOUBLE_EQ(nameRow->frame().x(), 16);
    EXPECT_DOUBLE_EQ(nameRow->frame().width(), 343);
    EXPECT_DOUBLE_EQ(nameRow->frame().height(), 50);
    // The code row and its button share one row's width: 343 - 110 - 13 = 220. The row ends at 16
    // + 220 = 236 and the button starts at 249, which leaves it 110 up to the right edge of the
    // other rows at 359.
    EXPECT_DOUBLE_EQ(codeRow->frame().width(), 343 - 110 - 13);
    EXPECT_DOUBLE_EQ(screen->codeBtn->frame().x(), codeRow->frame().maxX() + 13);
    EXPECT_DOUBLE_EQ(codeRow->frame().y(), phoneRow->frame().maxY() + 10);

    auto bitmap = UI::ScreenRenderer::render(*window, 1);
    auto path = environment.root() / "verify-real-name.png";
    ASSERT_TRUE(bitmap.writePng(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    // At scale 1 a point is one pixel, so frame values serve as bitmap coordinates; the cast drops
    // any fraction.
    auto at = [&](double x, double y) { return bitmap.rgba(static_cast<int>(x), static_cast<int>(y)); };
    // Page background, a white row, the blue code button.
    EXPECT_EQ(at(5, nameRow->frame().midY()), (Gfx::Bitmap::Rgba { 0xF2, 0xF2, 0xF2, 0xFF }));
    // The sample points lie close to the top edge, here 3 down and 20 in from the right, to miss
    // both the text and the rounded corner.
    EXPECT_EQ(at(nameRow->frame().maxX() - 20, nameRow->frame().y() + 3), (Gfx::Bitmap::Rgba { 0xFF, 0xFF, 0xFF, 0xFF }));
    EXPECT_EQ(at(screen->codeBtn->frame().midX(), screen->codeBtn->frame().y() + 4), (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 0xFF }));
    // The row's rounded corner leaves the page colour at its very corner.
    EXPECT_EQ(at(nameRow->frame().x(), nameRow->frame().y()), (Gfx::Bitmap::Rgba { 0xF2, 0xF2, 0xF2, 0xFF }));
}

}
