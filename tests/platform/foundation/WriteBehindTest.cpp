#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/foundation/WriteBehind.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace {

// The writes asked for within one turn reach the disk once, after the turn, with the last
// contents; nothing is written before.
TEST(WriteBehind, TheWritesOfOneTurnMakeOneWriteAfterIt)
{
    TestSupport::TestEnvironment test;
    auto& writes = test.env().get<Fnd::WriteBehind>();
    auto path = test.dataDir() / "state";
    std::atomic<int> made { 0 };
    for (const char* contents : { "one", "two", "three" })
        writes.write(path, [&made, contents] {
            ++made;
            return std::string(contents);
        });
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_EQ(Fnd::AtomicFile::read(path), "three");
    EXPECT_EQ(made, 1);

    writes.write(path, [&made] {
        ++made;
        return std::string("four");
    });
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_EQ(Fnd::AtomicFile::read(path), "four");
    EXPECT_EQ(made, 2);
}

// A write that fails stays pending: the next flush writes it.
TEST(WriteBehind, AFailedWriteIsDoneByTheNextFlush)
{
    TestSupport::TestEnvironment test;
    auto& writes = test.env().get<Fnd::WriteBehind>();
    auto path = test.dataDir() / "later" / "state";
    writes.write(path, [] { return std::string("kept"); });
    EXPECT_FALSE(writes.flush());
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(writes.flush(path));
    EXPECT_EQ(Fnd::AtomicFile::read(path), "kept");
    EXPECT_TRUE(writes.flush());
}

// The user defaults set just before the Environment ends are read back by the next one: with
// the work queue made before the writer or after it, with the loop's turn run or not.
TEST(WriteBehind, DefaultsSetJustBeforeTheEndSurviveARestart)
{
    struct Case {
        bool queueFirst;
        bool turn;
    };
    for (auto test : { Case { false, false }, Case { false, true }, Case { true, false }, Case { true, true } }) {
        SCOPED_TRACE(std::to_string(test.queueFirst) + std::to_string(test.turn));
        TestSupport::TestEnvironment environment;
        if (test.queueFirst)
            environment.env().get<Fnd::WorkQueue>();
        auto& defaults = Fnd::UserDefaults::standard();
        for (int i = 0; i < 20; ++i)
            defaults.setInteger("count", i);
        defaults.setString("last", "written");
        if (test.turn)
            Fnd::RunLoop::main().runOnce();
        environment.restart();
        EXPECT_EQ(Fnd::UserDefaults::standard().integerForKey("count"), 19);
        EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("last"), "written");
    }
}

}
