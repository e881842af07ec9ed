/*
 * Checks how the stored language choice and the system's language list decide between simplified
 * and traditional characters, and how the shared text tables follow. A usable stored choice wins;
 * otherwise the first preferred system language decides. The tables are filled when LanguageManage
 * is first requested and refilled in place by setLanguage() or one of the calls that set a
 * particular language.
 */
#include "kernel/texts/LanguageManage.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The choice is a Json and not a string so that a row can also store null or a number.
struct LanguageChoiceCase {
    std::optional<Fnd::Json> languageData; // nothing: the key is absent
    std::string systemLanguage;
    bool traditional;
};

TEST(LanguageManage, ChoosesTheScriptFromTheChoiceElseTheSystemLanguage)
{
    // A system language counts as traditional only if its tag carries Hant: zh-Hant-HK gives true,
    // while zh-HK and zh-TW give false in spite of their region.
    const std::vector<LanguageChoiceCase> cases = {
        { Fnd::Json("zh-Hant"), "en-US", true },
        { Fnd::Json("zh-Hant-TW"), "zh-Hans-CN", true },
        { Fnd::Json("zh-Hans"), "zh-Hant-TW", false },
        { Fnd::Json("en"), "zh-Hant-TW", false },
        { std::nullopt, "zh-Hant-HK", true },
        { std::nullopt, "zh-Hans-CN", false },
        { std::nullopt, "en-US", false },
        { std::nullopt, "zh-HK", false },
        { std::nullopt, "zh-TW", false },
        // Not a choice: the system language decides.
        { Fnd::Json("(null)"), "zh-Hant-TW", true },
        { Fnd::Json(""), "zh-Hant-TW", true },
        { Fnd::Json::null(), "zh-Hant-TW", true },
        { Fnd::Json(7), "zh-Hant-TW", true },
        { Fnd::Json("(null)"), "en-US", false },
    };
    for (auto& c : cases) {
        SCOPED_TRACE((c.languageData ? c.languageData->dump() : std::string("absent")) + " / " + c.systemLanguage);
        TestSupport::TestEnvironment test;
        // Both preferences are in place before LanguageManage is requested below, since the tables
        // checked there must already hold the chosen script.
        Fnd::DeviceProfile::current().setPreferredLanguages({ c.systemLanguage, "en-US" });
        if (c.languageData)
            Fnd::UserDefaults::standard().setObject(LanguageManage::languageDataKey, *c.languageData);

        EXPECT_EQ(LanguageManage::usesTraditionalCharacters(), c.traditional);
        auto& manage = test.env().get<LanguageManage>();
        EXPECT_EQ(manage.tabbarTextData->at(0), c.traditional ? "首頁" : "首页");
        EXPECT_EQ(manage.loginTextData->at(0), c.traditional ? "登入" : "登录");
    }
}

TEST(LanguageManage, PreferredLanguageIsTheFirstSystemLanguage)
{
    TestSupport::TestEnvironment test;
    Fnd::DeviceProfile::current().setPreferredLanguages({ "zh-Hant-TW", "en-US" });
    EXPECT_EQ(LanguageManage::getPreferredLanguage(), "zh-Hant-TW");
    // A list stored under AppleLanguages takes precedence over the device profile's list, and its
    // first entry is the answer.
    Fnd::UserDefaults::standard().setObject("AppleLanguages", Fnd::Json::array({ "en-GB" }));
    EXPECT_EQ(LanguageManage::getPreferredLanguage(), "en-GB");
    // An empty stored list does not fall back to the profile. The language is nil, and simplified
    // characters are the result.
    Fnd::UserDefaults::standard().setObject("AppleLanguages", Fnd::Json::array());
    EXPECT_TRUE(LanguageManage::getPreferredLanguage().isNil());
    EXPECT_FALSE(LanguageManage::usesTraditionalCharacters());
}

TEST(LanguageManage, SwitchingLanguageRefillsTheSameTables)
{
    TestSupport::TestEnvironment test;
    Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, "zh-Hans");
    auto& manage = LanguageManage::shared();
    EXPECT_EQ(&manage, &test.env().get<LanguageManage>());

    // What a screen keeps before the switch.
    TextArrayRef keptGameDetail = manage.gameDetailTextData;
    TextArrayRef keptNetWork = manage.netWorkMessageTextData;
    EXPECT_EQ(keptGameDetail->at(58), "转移须知");

    Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, "zh-Hant");
    manage.setLanguage();
    EXPECT_EQ(manage.gameDetailTextData, keptGameDetail);
    // Read through the reference taken before the switch: entry 58 has changed, so the array was
    // refilled and not replaced. Otherwise a screen holding the old reference would go on showing
    // simplified texts.
    EXPECT_EQ(keptGameDetail->at(58), "交易須知");
    EXPECT_EQ(keptGameDetail->size(), 70u);
    EXPECT_EQ(keptNetWork->at(5), manage.netWorkMessageTextData->at(5));
    EXPECT_EQ(keptNetWork->at(6), "1、檢查程式的網絡許可權；\n2、查看設備網絡是否通暢；\n\n點擊任意位置重試！");

    manage.setSimplifiedChineseData();
    EXPECT_EQ(keptGameDetail->at(58), "转移须知");
    EXPECT_EQ(manage.userCenterTextData->size(), 522u);

    // The English data reaches only some tables. loginTextData shrinks to nine entries, while
    // tabbarTextData keeps the simplified texts filled in just before.
    manage.setEnglishData();
    EXPECT_EQ(manage.loginTextData->size(), 9u);
    EXPECT_EQ(manage.loginTextData->at(6), "login");
    EXPECT_EQ(manage.tabbarTextData->at(0), "首页");
}

TEST(LanguageManage, TablesNothingFillsStayNull)
{
    TestSupport::TestEnvironment test;
    auto& manage = test.env().get<LanguageManage>();
    EXPECT_FALSE(manage.forgetPasswordTextData);
    EXPECT_FALSE(manage.payDoTextData);
    EXPECT_FALSE(manage.serviceTextData);
    // An explicit refill leaves these three null too, so code reading them has to test the
    // reference first.
    manage.setTraditionalChineseData();
    EXPECT_FALSE(manage.forgetPasswordTextData);
    EXPECT_FALSE(manage.payDoTextData);
    EXPECT_FALSE(manage.serviceTextData);
}

}
