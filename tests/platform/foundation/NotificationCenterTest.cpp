/*
 * Posts notifications and compares what reached the observers, and in which order. In most tests
 * NoticeOwner objects register with the shared default centre and append "owner:notification" to
 * the fixture's delivered list, so one list shows both who was called and when. An observer is
 * bound to an owner's lifetime or to a token, and the tests end it each way: by dropping the
 * owner, by removing it by owner, or by token. The last test does so while a post is still under
 * way.
 */
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Must be held by a shared_ptr before observe is called, since weak_from_this gives an empty
// pointer otherwise, and log must be set before a notification arrives, since the block writes
// through it.
struct NoticeOwner : std::enable_shared_from_this<NoticeOwner> {
    std::vector<std::string>* log { nullptr };
    std::string name;

    void observe(Fnd::NotificationCenter& center, std::string notification, const void* object = nullptr)
    {
        // The raw pointer is safe: the centre calls the block only while the owner lives.
        center.addObserver(weak_from_this(), std::move(notification), object,
            [this](const Fnd::Notification& note) { log->push_back(name + ":" + note.name); });
    }
};

class NotificationFixture : public testing::Test {
protected:
    std::shared_ptr<NoticeOwner> makeOwner(std::string name)
    {
        auto owner = std::make_shared<NoticeOwner>();
        owner->log = &delivered;
        owner->name = std::move(name);
        return owner;
    }

    // Declared first, so the environment is up before defaultCenter() is called and goes down
    // after the other members.
    TestSupport::TestEnvironment test;
    Fnd::NotificationCenter& center { Fnd::NotificationCenter::defaultCenter() };
    std::vector<std::string> delivered;
};

TEST_F(NotificationFixture, DeliversInOrderOfRegistrationFilteredByNameAndObject)
{
    auto sender = std::make_shared<int>(1);
    auto otherSender = std::make_shared<int>(2);
    auto a = makeOwner("a");
    auto b = makeOwner("b");
    auto c = makeOwner("c");
    b->observe(center, "PayResult");
    a->observe(center, "PayResult", sender.get());
    c->observe(center, ""); // every name
    a->observe(center, "getMessage");

    center.post("PayResult", sender);
    center.post("PayResult", otherSender);
    center.post("getMessage");
    EXPECT_EQ(delivered,
        (std::vector<std::string> { "b:PayResult", "a:PayResult", "c:PayResult", "b:PayResult", "c:PayResult", "c:getMessage",
            "a:getMessage" }));
}

TEST_F(NotificationFixture, PassesObjectAndUserInfoThrough)
{
    auto sender = std::make_shared<int>(7);
    Fnd::Notification seen;
    // This observer has no owner, so it is ended through its token; seen is a copy, and the second
    // post below overwrites it.
    auto token = center.addObserver("vipDownRequestGameId", nullptr, [&](const Fnd::Notification& note) { seen = note; });
    center.post("vipDownRequestGameId", sender, Fnd::Json::object({ { "gameid", "12" }, { "down_url", "https://x/y" } }));
    EXPECT_EQ(seen.object.get(), sender.get());
    EXPECT_EQ(seen.userInfo["gameid"].text(), "12");
    EXPECT_EQ(seen.userInfo["down_url"].text(), "https://x/y");

    center.post("vipDownRequestGameId");
    EXPECT_TRUE(seen.userInfo.isNull());
    EXPECT_EQ(seen.object, nullptr);

    center.removeObserver(token);
    EXPECT_EQ(center.observerCount("vipDownRequestGameId"), 0);
}

TEST_F(NotificationFixture, ObserversEndWithTheirOwnerOrWhenRemoved)
{
    auto a = makeOwner("a");
    auto b = makeOwner("b");
    a->observe(center, "appBackToForeground");
    a->observe(center, "getMessage");
    b->observe(center, "appBackToForeground");
    b->observe(center, "getMessage");
    std::weak_ptr<NoticeOwner> weakA = a;
    EXPECT_EQ(center.observerCount("appBackToForeground"), 2);

    a.reset(); // the centre does not keep the owner
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(center.observerCount("appBackToForeground"), 1);
    center.post("appBackToForeground");
    EXPECT_EQ(delivered, (std::vector<std::string> { "b:appBackToForeground" }));

    // Given a name, removal ends that one registration and b still hears "getMessage"; without a
    // name, below, it ends the rest.
    center.removeObserver(b.get(), "appBackToForeground");
    center.post("appBackToForeground");
    center.post("getMessage");
    EXPECT_EQ(delivered, (std::vector<std::string> { "b:appBackToForeground", "b:getMessage" }));

    center.removeObserver(b.get());
    center.post("getMessage");
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(NotificationFixture, ChangesDuringAPostApplyToLaterObserversOfThatPost)
{
    auto a = makeOwner("a");
    auto b = makeOwner("b");
    auto late = makeOwner("late");
    // a removes b and registers late while "PayResult" is being delivered.
    center.addObserver(a, "PayResult", nullptr, [&](const Fnd::Notification&) {
        delivered.push_back("a");
        center.removeObserver(b.get());
        late->observe(center, "PayResult");
    });
    // b is registered after a, so its turn would come once a's block has removed it; late joins
    // during the post and must wait for a later one, which leaves "a" alone in the list.
    b->observe(center, "PayResult");
    center.post("PayResult");
    EXPECT_EQ(delivered, (std::vector<std::string> { "a" }));

    // An owner that dies inside an earlier observer's call is not called either.
    delivered.clear();
    auto victim = makeOwner("victim");
    auto killer = makeOwner("killer");
    center.removeObserver(a.get());
    center.addObserver(killer, "getMessage", nullptr, [&](const Fnd::Notification&) { victim.reset(); });
    victim->observe(center, "getMessage");
    center.post("getMessage");
    // The killer's block logs nothing, so an entry here would come from the victim.
    EXPECT_TRUE(delivered.empty());
}

}
