// Storing a reply's messages into the local message store, as MessageTip does on the work queue
// (one transaction): 5,000 new messages into a store of 20,000, and 20 new ones into stores of
// 50 and of 20,000, the last two in turn so that both meet the same load. Each iteration starts
// from a copy of the filled store. cpuMs is the process's CPU time (every thread) per store;
// the benchmark's own time is the wall time until the stored messages are handed back.

#include "api/store/DBHelper.h"
#include "bench/BenchDataDir.h"
#include "kernel/models/MsgModel.h"
#include "screenparts/tips/MessageTip.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

double processCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A reply's list: `count` messages from id `firstId`, a quarter of them for everybody (uid 0).
Fnd::Json messageList(int firstId, int count)
{
    Fnd::Json list = Fnd::Json::array({});
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        list.push_back(Fnd::Json::object({ { "id", std::to_string(id) }, { "uid", i % 4 == 0 ? "0" : "10002" },
            { "message_type", std::to_string(1 + i % 4) }, { "logtime", std::to_string(1709000000 + id) },
            { "msgtitle", "消息标题 " + std::to_string(id) }, { "msgcontent", "这是一条用于测量的消息内容，编号 " + std::to_string(id) },
            { "jump", Fnd::Json::object({ { "page_type", "3" }, { "param", Fnd::Json::object({ { "id", "7" } }) } }) } }));
    }
    return list;
}

// A client data folder whose message store is put back to a filled copy before each store.
struct MessageStore {
    MessageStore()
        : dataDir("message-store")
        , templateDir("message-store-templates")
        , environment({ .dataDir = dataDir.path, .resourceDir = ZENTHO_SOURCE_DIR "/resources", .clock = Fnd::Environment::ClockKind::Virtual })
    {
        std::filesystem::create_directories(templateDir.path);
    }

    // A copy of a store of `stored` messages, ids 1 to `stored`.
    std::filesystem::path filled(int stored)
    {
        const auto copy = templateDir.path / (std::to_string(stored) + ".db");
        if (std::filesystem::exists(copy))
            return copy;
        {
            std::vector<std::shared_ptr<MsgModel>> messages;
            const Fnd::Json list = messageList(1, stored);
            for (size_t i = 0; i < list.size(); ++i)
                messages.push_back(MsgModel::modelWithDict(list[i]));
            reset({});
            DBHelper database(environment);
            database.inittables();
            database.addmsgsWithMid(messages);
        }
        std::filesystem::copy_file(file(), copy);
        return copy;
    }

    std::filesystem::path file() const { return dataDir.path / DBHelper::fileName; }

    // The store becomes a copy of `from`, or goes when `from` is empty.
    void reset(const std::filesystem::path& from)
    {
        for (const char* suffix : { "", "-wal", "-shm" })
            std::filesystem::remove(file().string() + suffix);
        if (!from.empty())
            std::filesystem::copy_file(from, file());
    }

    // Stores the list as a reply's and runs the loop until the messages are handed back; the
    // process's CPU seconds it took.
    double store(const Fnd::Json& list)
    {
        const double start = processCpuSeconds();
        bool stored = false;
        MessageTip::storeMessages(list, true, [&stored] { stored = true; });
        Fnd::RunLoop::main().runUntilIdle();
        const double spent = processCpuSeconds() - start;
        if (!stored)
            throw std::runtime_error("the messages were not handed back");
        return spent;
    }

    // The rows stored.
    int count()
    {
        DBHelper database(environment);
        int rows = 0;
        for (int kind = 1; kind <= 4; ++kind)
            rows += static_cast<int>(database.getTypeMsg(kind, 10002).count());
        return rows;
    }

    BenchDataDir dataDir;
    BenchDataDir templateDir;
    Fnd::Environment environment;
};

void storeNewMessages(benchmark::State& state)
{
    const int fresh = static_cast<int>(state.range(0));
    MessageStore store;
    const auto filled = store.filled(static_cast<int>(state.range(1)));
    const Fnd::Json list = messageList(1000000, fresh);
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.reset(filled);
        state.ResumeTiming();
        cpu += store.store(list);
    }
    state.counters["cpuMs"] = cpu / static_cast<double>(state.iterations()) * 1000;
    state.counters["rows"] = store.count();
}
BENCHMARK(storeNewMessages)->Args({ 5000, 20000 })->Args({ 500, 20000 })->Unit(benchmark::kMillisecond)->UseRealTime();

// 20 new messages into a store of 20,000 and into one of 50, in turn: each one's CPU time and
// their ratio.
void twentyNewIntoLargeBesideSmall(benchmark::State& state)
{
    MessageStore store;
    const auto large = store.filled(20000);
    const auto small = store.filled(50);
    const Fnd::Json list = messageList(1000000, 20);
    double spent[2] = { 0, 0 };
    for (auto _ : state) {
        state.PauseTiming();
        store.reset(large);
        state.ResumeTiming();
        spent[0] += store.store(list);
        state.PauseTiming();
        store.reset(small);
        state.ResumeTiming();
        spent[1] += store.store(list);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["largeMs"] = spent[0] / iterations * 1000;
    state.counters["smallMs"] = spent[1] / iterations * 1000;
    state.counters["toSmall"] = spent[0] / spent[1];
}
BENCHMARK(twentyNewIntoLargeBesideSmall)->Unit(benchmark::kMillisecond)->UseRealTime();

}
