// The message centre over 2,000 stored messages: the unread counts of the four kinds as the
// dots and badges read them, and the first frame of the centre (made, its kinds' dots read,
// laid out and rendered at 2x), also in turn with the plain table's frame. The game-change fetch
// on opening goes to the sandbox on loopback; the login comes before the measured loops.

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/store/DBHelper.h"
#include "api/transport/HTTPError.h"
#include "bench/BenchSandbox.h"
#include "bench/GameListScreen.h"
#include "bench/ThreadCpuTime.h"
#include "kernel/models/MsgModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "screenparts/tips/MessageTip.h"
#include "messages/MessageVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int storedMessages = 2000;

struct StoredMessages {
    StoredMessages()
        : sandbox("messages")
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        UserApi::loginWithUsername(Fnd::Str("demo002"), Fnd::Str("demo456"),
            [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo002")); },
            [](const HTTPError&) { });
        Fnd::RunLoop::main().runUntilIdle();
        DBHelper database;
        database.inittables();
        // A quarter each of the four kinds; mostly demo002's, some for everybody, some another user's.
        for (int i = 0; i < storedMessages; ++i) {
            auto message = MsgModel::make();
            message->mid = 100000 + i;
            message->message_type = 1 + i % 4;
            message->uid = i % 5 == 0 ? 0 : (i % 7 == 0 ? 10001 : 10002);
            message->logtime = 1709000000 + i;
            message->msgtitle = Fnd::Str("消息标题 " + std::to_string(i));
            message->msgcontent = Fnd::Str("这是一条用于测量的消息内容，编号 " + std::to_string(i));
            database.addmsgWithMid(message);
        }
        database.close();
    }
    ~StoredMessages() { window.reset(); }

    // A new centre made, its kinds' dots read, laid out and rendered at 2x.
    Gfx::Bitmap firstFrame()
    {
        auto centre = MessageVC::make();
        UI::setRootViewController(*window, BaseNavVC::make(centre));
        window->layoutPass();
        return UI::ScreenRenderer::render(*window, 2);
    }

    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
};

void unreadCounts(benchmark::State& state)
{
    StoredMessages stored;
    int kinds = 0;
    for (auto _ : state) {
        kinds = 0;
        for (int kind = 1; kind <= 4; ++kind)
            kinds += MessageTip::isNewMsg(kind) ? 1 : 0;
        benchmark::DoNotOptimize(kinds);
    }
    state.counters["unread_kinds"] = kinds;
}
BENCHMARK(unreadCounts)->Unit(benchmark::kMillisecond);

void firstFrame(benchmark::State& state)
{
    StoredMessages stored;
    if (!TempData::getuserdata()) {
        state.SkipWithError("no logged-in user");
        return;
    }
    for (auto _ : state) {
        auto bitmap = stored.firstFrame();
        benchmark::DoNotOptimize(bitmap);
        Fnd::RunLoop::main().runUntilOnlyTransitions();
    }
}
BENCHMARK(firstFrame)->Unit(benchmark::kMillisecond);

// The same first frame and the plain table's frame (TableScreenBench's
// `layoutAndRenderTableScreen`) in turn per iteration, in the thread's CPU time, so that both
// meet the same load: each frame's mean in ms (the centre's with its game-change fetch answered)
// and the ratio of the centre's to the table's.
void firstFrameBesideTable(benchmark::State& state)
{
    StoredMessages stored;
    if (!TempData::getuserdata()) {
        state.SkipWithError("no logged-in user");
        return;
    }
    GameListWindow table;
    double spent[2] = { 0, 0 };
    for (auto _ : state) {
        spent[0] += threadCpuSecondsOfFrame([&] {
            auto bitmap = stored.firstFrame();
            Fnd::RunLoop::main().runUntilOnlyTransitions();
            return bitmap;
        });
        spent[1] += threadCpuSecondsOfFrame([&] { return table.frame(); });
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["frameMs"] = spent[0] / frames * 1000;
    state.counters["tableMs"] = spent[1] / frames * 1000;
    state.counters["toTable"] = spent[0] / spent[1];
}
BENCHMARK(firstFrameBesideTable)->Unit(benchmark::kMillisecond);

}
