/*
 * Checks where configuration values come from and how they are converted. Built-in defaults are
 * loaded first, a file in the data folder replaces single keys, and set changes values at run
 * time. Typed getters return the caller's fallback when a key is absent or its value does not fit
 * the type.
 */
#include "platform/foundation/Config.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(Config, BuiltInDefaultsOfTheDeployment)
{
    TestSupport::TestEnvironment test;
    auto& config = Fnd::Config::shared();
    auto endpoint = config.text("api.endpoint");
    EXPECT_TRUE(endpoint.starts_with("https://")) << endpoint;
    EXPECT_TRUE(endpoint.ends_with("/index.php/App/index")) << endpoint;
    EXPECT_EQ(config.text("wechat.appId"), "wx5d02c7e18b36af4e");
    EXPECT_EQ(config.text("deviceId.salt"), "9k3pwe71r8bn52tq60m4zuKy?Qix");
    EXPECT_EQ(config.text("api.salt").size(), 32u);
    auto hosts = config.textList("api.backupHosts");
    auto words = config.textList("api.backupDomainWords");
    // ASSERT stops the test here, because the lines below index both lists.
    ASSERT_EQ(hosts.size(), 6u);
    ASSERT_EQ(words.size(), 6u);
    // Backup domain 1 is the default endpoint's host and domain word.
    EXPECT_EQ(endpoint, "https://" + hosts[0] + "/index.php/App/index");
    EXPECT_EQ(config.text("api.domainWord"), words[0]);
}

TEST(Config, TheDataFoldersOverrideReplacesKeysOneByOne)
{
    TestSupport::TestEnvironment test;
    std::ofstream(test.dataDir() / Fnd::Config::overrideFileName)
        << R"({"api.endpoint":"https://api.sandbox.test:4443/index.php/App/index","test.port":"8443",)"
        << R"("test.flag":true,"test.list":["a",1,"b"],"test.count":12})";
    // The override is written after the environment has started, so a restart is needed for it to
    // be read.
    test.restart();
    auto& config = Fnd::Config::shared();
    EXPECT_EQ(config.text("api.endpoint"), "https://api.sandbox.test:4443/index.php/App/index");
    // This key is not in the override and keeps its built-in value.
    EXPECT_EQ(config.text("wechat.appId"), "wx5d02c7e18b36af4e");
    EXPECT_EQ(config.integer("test.port"), 8443);
    EXPECT_EQ(config.integer("test.count"), 12);
    EXPECT_TRUE(config.boolean("test.flag"));
    // The number 1 in the list is dropped, not turned into text.
    EXPECT_EQ(config.textList("test.list"), (std::vector<std::string> { "a", "b" }));
}

TEST(Config, FallbacksForAbsentKeysAndOtherKinds)
{
    TestSupport::TestEnvironment test;
    auto& config = Fnd::Config::shared();
    config.set("test.text", "12x");
    config.set("test.number", 3);
    EXPECT_EQ(config.text("absent", "fallback"), "fallback");
    // Conversion works one way: text such as "8443" is read as an integer, but a number is not
    // given out as text.
    EXPECT_EQ(config.text("test.number", "fallback"), "fallback");
    // The whole text must be a number: "12x" gives the fallback, not 12.
    EXPECT_EQ(config.integer("test.text", -1), -1);
    EXPECT_EQ(config.integer("absent", 5), 5);
    EXPECT_TRUE(config.boolean("absent", true));
    // A number other than zero, here 3, counts as true.
    EXPECT_TRUE(config.boolean("test.number"));
    EXPECT_EQ(config.textList("test.text", { "x" }), (std::vector<std::string> { "x" }));
    EXPECT_FALSE(config.has("absent"));
}

TEST(Config, ADamagedOverrideIsLoggedAndIgnored)
{
    TestSupport::TestEnvironment test;
    std::ofstream(test.dataDir() / Fnd::Config::overrideFileName) << R"({"api.endpoint": "https://x)";
    // Capturing has to begin before the restart, which is when the damaged file is read and
    // logged.
    TestSupport::LogCapture log;
    test.restart();
    auto endpoint = Fnd::Config::shared().text("api.endpoint");
    auto lines = log.lines();
    EXPECT_TRUE(endpoint.starts_with("https://api.")) << endpoint;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("config.json"), std::string::npos);
}

}
