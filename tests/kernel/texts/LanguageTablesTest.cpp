/*
 * Checks that the simplified and traditional builders offer the same tables at the same sizes, and
 * compares chosen entries of both with their exact wording. A single list of member pointers
 * describes the tables; the size test walks it, and the spot checks look up their table in it by
 * name. The remaining tests cover the complaint label, which takes its address from the
 * configuration, and the much smaller English builder.
 */
#include "kernel/texts/ComplaintEmail.h"
#include "kernel/texts/LanguageEnglish.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/LanguageSimplifiedChinese.h"
#include "kernel/texts/LanguageTraditionalChinese.h"
#include "platform/foundation/Config.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Describes one table by name and reaches it through pointers to members, so a single loop can
// check builders of different types. If one of the classes loses or renames a table, its row stops
// compiling.
struct TextTableSize {
    const char* name;
    TextArrayRef LanguageSimplifiedChinese::*simplified;
    TextArrayRef LanguageTraditionalChinese::*traditional;
    TextArrayRef LanguageManage::*managed;
    std::size_t count;
};

// Makes the name for messages and the three member pointers from one word, so they can't drift
// apart. ZENTHO_TABLE(loginTextData, 44) yields the text loginTextData, a pointer to the member of
// that name in each class, and 44.
#define ZENTHO_TABLE(name, count) { #name, &LanguageSimplifiedChinese::name, &LanguageTraditionalChinese::name, &LanguageManage::name, count }
const std::vector<TextTableSize> textTableSizes = {
    ZENTHO_TABLE(tabbarTextData, 23),
    ZENTHO_TABLE(homeTextData, 193),
    ZENTHO_TABLE(discoverTextData, 34),
    ZENTHO_TABLE(applyFeedbackTextData, 105),
    ZENTHO_TABLE(userCenterTextData, 522),
    ZENTHO_TABLE(gameCenterTextData, 8),
    ZENTHO_TABLE(gameDetailTextData, 70),
    ZENTHO_TABLE(searchTextData, 38),
    ZENTHO_TABLE(loginTextData, 44),
    ZENTHO_TABLE(switchAccountTextData, 5),
    ZENTHO_TABLE(bindTextData, 38),
    ZENTHO_TABLE(payTypeTextData, 21),
    ZENTHO_TABLE(currencyTextData, 9),
    ZENTHO_TABLE(rechargeTextData, 74),
    ZENTHO_TABLE(rechargeEjectTextData, 27),
    ZENTHO_TABLE(rechargeChoseAmountTextData, 22),
    ZENTHO_TABLE(netWorkMessageTextData, 7),
};
#undef ZENTHO_TABLE

TEST(LanguageTables, BothBuildersHaveEveryTableAtItsSize)
{
    TestSupport::TestEnvironment test;
    LanguageSimplifiedChinese simplified;
    LanguageTraditionalChinese traditional;
    for (auto& table : textTableSizes) {
        SCOPED_TRACE(table.name);
        // ASSERT and not EXPECT, because the size checks below dereference both references; a null
        // table has to end the test here.
        ASSERT_TRUE(simplified.*table.simplified);
        ASSERT_TRUE(traditional.*table.traditional);
        EXPECT_EQ((simplified.*table.simplified)->size(), table.count);
        EXPECT_EQ((traditional.*table.traditional)->size(), table.count);
    }
    // These two tables have no row in the list above because neither builder fills them.
    EXPECT_FALSE(simplified.forgetPasswordTextData);
    EXPECT_FALSE(simplified.payDoTextData);
    EXPECT_FALSE(traditional.forgetPasswordTextData);
    EXPECT_FALSE(traditional.payDoTextData);
}

// The table is given by name and resolved by textTableNamed(), so a row needs no member pointers
// of its own.
struct TextSpotCheck {
    const char* table;
    std::size_t index;
    std::string simplified;
    std::string traditional;
};

const std::vector<TextSpotCheck>& textSpotChecks()
{
    // Texts are compared exactly, spaces included: entry 317 of userCenterTextData ends in a space
    // only in traditional. Wording can differ as well, as in entry 58 of gameDetailTextData, so
    // one table can't be produced by converting the other character by character. Indexes start at
    // zero, which makes 192 the last one in the 193 entries of homeTextData.
    static const std::vector<TextSpotCheck> checks = {
        { "tabbarTextData", 0, "首页", "首頁" },
        { "tabbarTextData", 22, "签到领积分，积分兑换好礼！", "簽到領積分，積分兌換好禮！" },
        { "homeTextData", 9, "近\n期\n玩\n过", "近\n期\n玩\n過" },
        { "homeTextData", 43,
            "        为了给玩家提供更好的服务体验，特推出游戏停运转游服务，如果您玩过的某游戏停运了，即可按照充值金额1:1自动获得转游点数，消耗转游点数可在指定游戏内获得奖励。",
            " 爲了給玩家提供更好的服務體驗，特推出遊戲停運轉游服務，如果您玩過的某遊戲停運了，即可按照充值金額1:1自動獲得轉游點數，消耗轉游點數可在指定遊戲內獲得獎勵。" },
        { "homeTextData", 192, "", "" },
        { "discoverTextData", 33, "获取方法：游戏点评等~", "獲取方法：遊戲點評等~" },
        { "applyFeedbackTextData", 0, "自助申请", "自助申請" },
        { "userCenterTextData", 0, "用户名", "用戶名" },
        { "userCenterTextData", 9, "在线时间: 9时--22时(UTC+08:00)", "在線時間: 9時--22時(UTC+08:00)" },
        { "userCenterTextData", 26, "Zentho游戏使用手册", "Zentho游戏使用手冊" },
        { "userCenterTextData", 308, "（特殊游戏除外）", "（限制遊戲除外）" },
        { "userCenterTextData", 317, "回复", "回覆 " },
        { "userCenterTextData", 328, "切换语言需要刷新APP程式，是否切换？", "切換語言需要重繪APP程式，是否切換？" },
        { "userCenterTextData", 374, "成功登录任意Zentho游戏即可完成当前任务哦~", "成功登錄任意Zentho遊戲即可完成當前任務哦~" },
        { "userCenterTextData", 521, "", "" },
        { "gameCenterTextData", 4, "", "" },
        { "gameDetailTextData", 17, "打开【Zentho游戏修复工具】查看进度！", "打開【Zentho遊戲修復工具】查看進度！" },
        { "gameDetailTextData", 58, "转移须知", "交易須知" },
        { "gameDetailTextData", 60, "账号记录", "交易記錄" },
        { "gameDetailTextData", 69, "", "" },
        { "searchTextData", 34, "", "" },
        { "loginTextData", 0, "登录", "登入" },
        { "loginTextData", 5, "立即登录", "立即登入" },
        { "loginTextData", 38, "验  证  码", "驗 證 碼" },
        { "switchAccountTextData", 4, "切换账号成功", "切換賬號成功" },
        { "bindTextData", 37, "", "" },
        { "payTypeTextData", 0, "微信支付", "微信支付" },
        { "currencyTextData", 0, " MYR(马来西亚林吉特)", " MYR(馬來西亞林吉特)" },
        { "rechargeTextData", 0, "储值中心", "儲值中心" },
        { "rechargeEjectTextData", 0, "重要提示：信用卡储值需开启3D验证功能，储值失败的原因可能为3D验证功能為開通或信用卡限額超出。",
            "重要提示：信用卡儲值需開啓3D驗證功能，儲值失敗的原因可能爲3D驗證功能為開通或信用卡限額超出。" },
        { "rechargeChoseAmountTextData", 0, "你当前选择的储值方式：", "你當前選擇的儲值方式：" },
        { "netWorkMessageTextData", 6, "1、检查网络权限是否关闭；\n2、查看设备网络是否通畅；\n\n点击任意位置重试！",
            "1、檢查程式的網絡許可權；\n2、查看設備網絡是否通暢；\n\n點擊任意位置重試！" },
    };
    return checks;
}

// Compares the text of the names, not their addresses. An unknown name throws, which GoogleTest
// reports as a failure of the running test, so a misspelt spot check can't pass unnoticed. The
// reference points into textTableSizes, which lasts as long as the program.
const TextTableSize& textTableNamed(const std::string& name)
{
    for (auto& table : textTableSizes) {
        if (name == table.name)
            return table;
    }
    throw std::runtime_error("no table " + name);
}

TEST(LanguageTables, EntriesHoldTheTextsOfBothScripts)
{
    TestSupport::TestEnvironment test;
    LanguageSimplifiedChinese simplified;
    LanguageTraditionalChinese traditional;
    for (auto& check : textSpotChecks()) {
        SCOPED_TRACE(std::string(check.table) + " " + std::to_string(check.index));
        auto& table = textTableNamed(check.table);
        // The parentheses are needed because -> binds tighter than .* does: the member must be
        // picked from the builder before its entries are read.
        EXPECT_EQ((simplified.*table.simplified)->at(check.index), check.simplified);
        EXPECT_EQ((traditional.*table.traditional)->at(check.index), check.traditional);
    }
}

TEST(LanguageTables, ComplaintLabelEndsWithTheConfiguredAddress)
{
    TestSupport::TestEnvironment test;
    // Each expectation makes a new builder, so its label must end with the address configured at
    // that moment. This check uses the named index and the later ones the literal 249, which ties
    // the constant to that position.
    EXPECT_EQ(LanguageSimplifiedChinese().userCenterTextData->at(complaintEmailTextIndex), "投诉邮箱:" + complaintEmailAddress());
    Fnd::Config::shared().set("service.complaintEmail", Fnd::Json("complaints@example.org"));
    EXPECT_EQ(LanguageSimplifiedChinese().userCenterTextData->at(249), "投诉邮箱:complaints@example.org");
    EXPECT_EQ(LanguageTraditionalChinese().userCenterTextData->at(249), "投訴郵箱:complaints@example.org");
}

TEST(LanguageTables, EnglishBuilderFillsOnlyTheNineLoginTexts)
{
    // Unlike the builders above, this one is made without a TestEnvironment.
    LanguageEnglish english;
    ASSERT_TRUE(english.loginTextData);
    // The Chinese loginTextData has 44 entries, so an index that is valid there, such as 38, lies
    // outside this table.
    EXPECT_EQ(english.loginTextData->size(), 9u);
    EXPECT_EQ(english.loginTextData->front(), "Cancel");
    EXPECT_EQ(english.loginTextData->back(), "forget the password?");
    EXPECT_FALSE(english.registerTextData);
    EXPECT_FALSE(english.netWorkMessageTextData);
}

}
