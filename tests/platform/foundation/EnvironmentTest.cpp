/*
 * Checks that an environment makes a service on first use, keeps one of it, and drops services in
 * reverse order, with First and Second noting their making and dropping in the vector behind
 * g_order.
 */
#include "platform/foundation/Environment.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Must point to a live vector whenever a First or Second is made or dropped; neither checks for
// null.
std::vector<std::string>* g_order = nullptr;

struct First {
    explicit First(Fnd::Environment&) { g_order->push_back("make First"); }
    ~First() { g_order->push_back("drop First"); }
};

struct Second {
    // get<First>() comes before the note, so First is complete, and listed, ahead of Second.
    explicit Second(Fnd::Environment& env) { env.get<First>(); g_order->push_back("make Second"); }
    ~Second() { g_order->push_back("drop Second"); }
};

TEST(Environment, MakesServicesOnceAndDropsThemInReverseOrder)
{
    std::vector<std::string> order;
    g_order = &order;
    {
        TestSupport::TestEnvironment test;
        auto& second = test.env().get<Second>();
        EXPECT_EQ(&second, &test.env().get<Second>());
        EXPECT_TRUE(test.env().has<First>());
        EXPECT_EQ(&Fnd::Environment::current(), &test.env());
    }
    EXPECT_EQ(order, (std::vector<std::string> { "make First", "make Second", "drop Second", "drop First" }));
    EXPECT_EQ(Fnd::Environment::currentOrNull(), nullptr);
    g_order = nullptr;
}

}
