/*
 * Checks what the replies to four account requests change on the client: fields of the logged-in
 * user, strings kept on AppDelegate, a flag in UserDefaults and the notifications posted. A test
 * registers a reply with answer, calls the UserHelper method, then settle, and only then looks at
 * the results, because the reply has to be handled first. The posted list keeps growing during a
 * test, so a second check must either clear it or count the earlier entries.
 */
#include "screenparts/session/UserHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ServiceLog.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/screenparts/session/SessionFixture.h"

#include <gtest/gtest.h>

namespace SessionTests {

using Strings = std::vector<std::string>;

class UserInfoRefresh : public SessionFixture {
protected:
    // The body is captured by value because the handler runs later, when the request arrives.
    // Registering the same action again must replace the earlier reply; several tests switch
    // replies that way.
    void answer(const std::string& action, const std::string& body)
    {
        server.handlers().add(action, [body](Sandbox::HandlerContext&) { return Sandbox::Reply::json(body); });
    }
    // Hands back the very object stored in TempData, so a test can hold on to it and see a refresh
    // change its fields in place.
    std::shared_ptr<UserModel> logInAs(const std::string& username)
    {
        auto user = UserModel::modelWithDict(Fnd::Json::object({ { "uid", 5 }, { "username", username }, { "token", "tk" } }));
        TempData::setuserdata(user);
        return user;
    }
    static std::vector<std::string> analyticsEvents()
    {
        std::vector<std::string> events;
        for (const auto& record : Svc::ServiceLog::shared().records("Analytics")) {
            if (record.name == "event")
                events.push_back(record.arguments.dump());
        }
        return events;
    }
};

TEST_F(UserInfoRefresh, CopiesTheReplyFieldsAndMissingKeysGiveNullTextsNilAndZero)
{
    auto user = logInAs("u");
    user->mobile = Fnd::Str("old");
    user->integral = 9;
    // The reply mixes types: the text "4" must end up as the int 4 in act_num, and the number 12.5
    // as the text "12.5" in pingtaibi.
    answer("get_userinfo",
        R"({"state":"ok","data":{"tgid":"aa4017","mobile":"139","pingtaibi":12.5,"idcard":"110***","real_name":"张三",
            "user_nickname":"nick","user_icon":"https://img/x.png","act_num":"4","user_level":2,"integral":300,
            "chongzhi":"100","vip_show_2":1,"vip_level":"5","invite_type":"2"}})");
    UserHelper::getUserInfo();
    settle();
    EXPECT_EQ(TempData::getuserdata(), user);
    EXPECT_EQ(user->tgid.utf8(), "aa4017");
    EXPECT_EQ(user->mobile.utf8(), "139");
    EXPECT_EQ(user->pingtaibi.utf8(), "12.5");
    EXPECT_EQ(user->idcard.utf8(), "110***");
    EXPECT_EQ(user->real_name.utf8(), "张三");
    EXPECT_EQ(user->user_nickname.utf8(), "nick");
    EXPECT_EQ(user->user_icon.utf8(), "https://img/x.png");
    EXPECT_EQ(user->chongzhi.utf8(), "100");
    EXPECT_EQ((std::vector<int> { user->act_num, user->user_level, user->integral, user->vip_show_2, user->vip_level }),
        (std::vector<int> { 4, 2, 300, 1, 5 }));
    EXPECT_EQ(TempData::getInvitationData(), 2);
    // A refresh with state ok also sends one ios_personal_pop request; the refused refresh in the
    // next test sends none.
    EXPECT_EQ(count("ios_personal_pop"), 1);

    answer("get_userinfo", R"({"state":"ok","data":{}})");
    UserHelper::getUserInfo();
    settle();
    // A missing key becomes the literal text "(null)" in these two fields but nil in the six texts
    // below, so a nil check on tgid would not notice an absent one.
    EXPECT_EQ(user->tgid.utf8(), "(null)");
    EXPECT_EQ(user->pingtaibi.utf8(), "(null)");
    for (const Fnd::Str* text : { &user->mobile, &user->idcard, &user->real_name, &user->user_nickname, &user->user_icon, &user->chongzhi })
        EXPECT_TRUE(text->isNil());
    EXPECT_EQ((std::vector<int> { user->act_num, user->user_level, user->integral, user->vip_show_2, user->vip_level }),
        (std::vector<int> { 0, 0, 0, 0, 0 }));
    EXPECT_EQ(TempData::getInvitationData(), 0);
    // The refresh never touches the session's own credential.
    EXPECT_EQ(user->token.utf8(), "tk");
    EXPECT_EQ(posted, (Strings { "UserInfoUpdateNotification", "UserVipInfoUpdateNotification",
                          "UserInfoUpdateNotification", "UserVipInfoUpdateNotification" }));
}

TEST_F(UserInfoRefresh, RefusedRefreshClearsTheUserAndLateRepliesDoNotRevive)
{
    logInAs("u");
    answer("get_userinfo", R"({"state":"error","msg":"x"})");
    UserHelper::getUserInfo();
    settle();
    // State error drops the user from TempData, and UserInfoUpdateNotification is still posted so
    // that listeners learn of it; the VIP notification is not.
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(posted, Strings { "UserInfoUpdateNotification" });
    EXPECT_EQ(count("ios_personal_pop"), 0);

    // An "ok" that arrives after the session ended updates nothing.
    answer("get_userinfo", R"({"state":"ok","data":{"mobile":"1"}})");
    // TempData is already empty when this request goes out, so the ok reply must not create a user
    // from its data.
    UserHelper::getUserInfo();
    settle();
    EXPECT_FALSE(TempData::getuserdata());
}

TEST_F(UserInfoRefresh, ChannelIdIsReportedOncePerInstall)
{
    logInAs("u");
    answer("get_userinfo", R"({"state":"ok","data":{"tgid":"aa4017"}})");
    UserHelper::getUserInfo();
    settle();
    UserHelper::getUserInfo();
    settle();
    auto events = analyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("iosLoginTgid"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("aa4017"), std::string::npos) << events[0];
    // This stored "1" marks the report as done. It sits in UserDefaults, which is why the restart
    // below does not lead to a second event.
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("UMIosLoginTgid").utf8(), "1");

    // It survives a restart: no second report.
    restartClient();
    logInAs("u");
    UserHelper::getUserInfo();
    settle();
    EXPECT_TRUE(analyticsEvents().empty());
}

TEST_F(UserInfoRefresh, VipShowSettings)
{
    struct Case {
        const char* data;
        const char* vipCancel;
        const char* testFight;
        const char* personSign;
    };
    // Numbers and text count alike: 1 and "1" both set a coupon flag to "1", while "2" and null
    // give "0". The last row has no vip_cancel, which is stored as the text "(null)".
    const Case cases[] = {
        { R"({"vip_cancel":0,"vip_show_2":1,"tf_sign_coupon":"1","presonal_sign_coupon":1})", "0", "1", "1" },
        { R"({"vip_cancel":"1","vip_show_2":"1","tf_sign_coupon":"2","presonal_sign_coupon":null})", "1", "0", "0" },
        // vip_show_2 other than 1 only updates the cancel flag.
        { R"({"vip_cancel":"0","vip_show_2":2,"tf_sign_coupon":"1","presonal_sign_coupon":"1"})", "0", "preset", "preset" },
        { R"({"tf_sign_coupon":"1"})", "(null)", "preset", "preset" },
    };
    logInAs("u");
    auto& app = AppDelegate::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // The word preset marks a field the reply must leave alone. installUrlVipPopCancel needs
        // no reset, since each row expects a value different from the row before it: 0, 1, 0,
        // (null).
        app.isHaveCouponTestFightApp = "preset";
        app.isHaveCouponPersonSignApp = "preset";
        answer("ios_vip_pop", std::string(R"({"state":"ok","data":)") + c.data + "}");
        UserHelper::getVIPShow();
        settle();
        EXPECT_EQ(app.installUrlVipPopCancel, c.vipCancel);
        EXPECT_EQ(app.isHaveCouponTestFightApp, c.testFight);
        EXPECT_EQ(app.isHaveCouponPersonSignApp, c.personSign);
    }
    app.installUrlVipPopCancel = "kept";
    answer("ios_vip_pop", R"({"state":"error","data":{"vip_cancel":"0"}})");
    UserHelper::getVIPShow();
    settle();
    EXPECT_EQ(app.installUrlVipPopCancel, "kept");
    EXPECT_TRUE(posted.empty());
}

TEST_F(UserInfoRefresh, PersonalEditionSettings)
{
    struct Case {
        const char* reply;
        const char* show;
        const char* state;
        bool posts;
    };
    // A null, empty or "(null)" value and a missing key all fall back to "0". The row holding
    // (null) needs the j delimiter, because its text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string.
    const Case cases[] = {
        { R"({"state":"ok","data":{"personal_show":"1","status":"2"}})", "1", "2", true },
        { R"({"state":"ok","data":{"personal_show":"0","status":2}})", "0", "2", true },
        { R"({"state":"ok","data":{"personal_show":null}})", "0", "0", true },
        { R"j({"state":"ok","data":{"personal_show":"","status":"(null)"}})j", "0", "0", true },
        { R"({"state":"error","data":{"personal_show":"1"}})", "preset", "preset", false },
    };
    auto& app = AppDelegate::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        app.personalShow = "preset";
        app.personalHaveState = "preset";
        posted.clear();
        answer("ios_personal_pop", c.reply);
        UserHelper::getIosPersonalPopInfo();
        settle();
        EXPECT_EQ(app.personalShow, c.show);
        EXPECT_EQ(app.personalHaveState, c.state);
        EXPECT_EQ(posted, c.posts ? Strings { "UserVipInfoUpdateNotification" } : Strings {});
    }
    // Logged in, the request carries the session; logged out, it goes without.
    logInAs("u");
    UserHelper::getIosPersonalPopInfo();
    settle();
    // The loop has already sent five requests while logged out, so back() picks the one made after
    // logInAs.
    EXPECT_EQ(actionRequests("ios_personal_pop").back().decoded->value("token"), "tk");
}

TEST_F(UserInfoRefresh, PaidVipCheckPostsOnlyOnOk)
{
    logInAs("u");
    // The error reply goes first, so the empty list proves it posted nothing and the single entry
    // at the end belongs to the ok reply.
    answer("uservip_check_vip_pay", R"({"state":"error"})");
    UserHelper::checkUserVipIsPayVip();
    settle();
    EXPECT_TRUE(posted.empty());
    answer("uservip_check_vip_pay", R"({"state":"ok"})");
    UserHelper::checkUserVipIsPayVip();
    settle();
    EXPECT_EQ(posted, Strings { "UserVipInfoUpdateNotification" });
}

}
