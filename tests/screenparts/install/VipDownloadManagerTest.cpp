#include "screenparts/install/VipDownloadManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<std::string>;

std::string stored()
{
    auto value = Fnd::UserDefaults::standard().objectForKey(VipDownloadManager::defaultsKey);
    return value.isMissing() ? "<absent>" : value.description();
}

// The queue in the defaults: ids once each, "|"-joined oldest first, the key gone with the
// last id; empty and "(null)" ids change nothing.
TEST(VipDownloadManager, KeepsEachIdOnceAndDropsTheKeyWithTheLast)
{
    TestSupport::TestEnvironment environment;
    auto& manager = VipDownloadManager::getInstance();
    EXPECT_EQ(manager.getGameId(), "");
    for (const char* id : { "101", "100002", "101", "", "(null)" })
        manager.saveGameId(Fnd::Str(id));
    manager.saveGameId(Fnd::Str());
    EXPECT_EQ(stored(), "101|100002");
    EXPECT_EQ(manager.getGameId(), "101");
    manager.removeGameId(Fnd::Str("999"));
    manager.removeGameId(Fnd::Str("101"));
    EXPECT_EQ(stored(), "100002");
    EXPECT_EQ(manager.getGameId(), "100002");
    manager.removeGameId(Fnd::Str("100002"));
    EXPECT_EQ(stored(), "<absent>");
}

// Stored values that are not a non-empty text, or are "(null)", read as an empty queue.
TEST(VipDownloadManager, UnusableStoredValuesReadAsEmpty)
{
    TestSupport::TestEnvironment environment;
    auto& manager = VipDownloadManager::getInstance();
    for (const Fnd::Json& value : { Fnd::Json("(null)"), Fnd::Json(""), Fnd::Json(101), Fnd::Json::array({ "101" }) }) {
        SCOPED_TRACE(value.description());
        Fnd::UserDefaults::standard().setObject(VipDownloadManager::defaultsKey, value);
        EXPECT_EQ(manager.getGameId(), "");
        EXPECT_EQ(manager.gameIds(), Ids {});
        manager.saveGameId(Fnd::Str("7"));
        EXPECT_EQ(stored(), "7");
    }
}

// Each Environment has its own manager; the poll starts once and only when asked.
TEST(VipDownloadManager, ThePollStartsOnlyWhenAsked)
{
    TestSupport::TestEnvironment environment;
    auto& manager = VipDownloadManager::getInstance();
    EXPECT_FALSE(manager.isStarted());
    manager.start();
    auto timer = manager.managerTimer;
    manager.start();
    EXPECT_EQ(manager.managerTimer, timer);
}

}
