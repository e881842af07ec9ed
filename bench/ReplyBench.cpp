// A game-list reply taken as the transport and a list screen take it (parsed and cleaned by
// the transport, each game mapped to a GameModel) against a plain nlohmann::json::parse of the
// same bytes, at 10 KB, 100 KB, 1 MB and 10 MB, both in one loop.
#include "api/transport/HTTPReplyParser.h"
#include "core/models/GameModel.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpResponse.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <malloc.h>
#include <map>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

struct ReplyBenchEnvironment {
    ReplyBenchEnvironment()
        : dataDir(std::filesystem::temp_directory_path() / ("zentho-reply-bench-" + std::to_string(::getpid())))
        , environment(Fnd::Environment::Options {
              .dataDir = dataDir,
              .resourceDir = std::filesystem::path(ZENTHO_SOURCE_DIR) / "resources",
              .clock = Fnd::Environment::ClockKind::Virtual,
          })
    {
    }
    ~ReplyBenchEnvironment()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    std::filesystem::path dataDir;
    Fnd::Environment environment;
};

ReplyBenchEnvironment& replyBench()
{
    static ReplyBenchEnvironment bench;
    return bench;
}

using ReplyBenchJson = nlohmann::ordered_json;

// A text for a property, by the kind of value its name suggests.
std::string replyBenchText(std::string_view name, int game)
{
    std::string id = std::to_string(game);
    if (name.find("url") != std::string_view::npos)
        return "https://web.sandbox.test:4443/dl/" + id + ".ipa?channel=1024&from=list";
    if (name.find("icon") != std::string_view::npos || name.find("pic") != std::string_view::npos || name == "background")
        return "https://web.sandbox.test:4443/img/game/" + id + ".png";
    if (name.find("description") != std::string_view::npos || name.find("content") != std::string_view::npos)
        return "《星河战纪》是一款太空题材的角色扮演游戏。玩家组建自己的星际舰队，在浩瀚银河中探索未知星系、结交盟友、争夺资源。";
    if (name.find("summary") != std::string_view::npos || name.find("name") != std::string_view::npos)
        return "驾驶星舰，征服银河系的每一颗星球 " + id;
    if (name.find("time") != std::string_view::npos)
        return "2024-03-18 10:00:00";
    if (name.find("color") != std::string_view::npos)
        return "#FF5543";
    return "满V送" + id;
}

ReplyBenchJson replyBenchLabel(const char* name, const char* color)
{
    return { { "label_name", name }, { "bgcolor", color } };
}

// One game as the sandbox's list replies carry it, keys in the order of its columns (not
// sorted): every key the game model reads; texts, numbers (a few of them as text), labels and
// lists (most of them empty), and the nulls and null markers replies hold.
ReplyBenchJson replyBenchGame(int game)
{
    ReplyBenchJson dict = ReplyBenchJson::object();
    for (const auto& property : GameModel::properties()) {
        std::string key(property.jsonKey());
        switch (property.member.index()) {
        case 0: // text
            dict[key] = replyBenchText(key, game);
            break;
        case 1: // int32
            if (key.size() % 3 == 0)
                dict[key] = std::to_string(game % 7);
            else
                dict[key] = game * 31 % 1000;
            break;
        case 2: // int64
            dict[key] = std::int64_t(1734150000) + game;
            break;
        case 3: // double
            dict[key] = 12.5 + game;
            break;
        default: // containers
            dict[key] = ReplyBenchJson::array();
            break;
        }
    }
    dict["game_labels"] = { replyBenchLabel("满V", "#FF5543"), replyBenchLabel("科幻", "#288DFF") };
    dict["top_labels"] = { "上线送VIP12", "每日648充值卡" };
    dict["first_label"] = replyBenchLabel("满V", "#FF5543");
    dict["screenshot"] = { "https://web.sandbox.test:4443/img/shot/1.png", "https://web.sandbox.test:4443/img/shot/2.png" };
    dict["param"] = { { "gameid", std::to_string(game) }, { "type", nullptr }, { "page", 1 } };
    dict["video_url"] = nullptr;
    dict["flash_discount_endtime"] = "<null>";
    dict["servername"] = "(null)";
    dict["client_size"] = 1286.4;
    dict["gameid"] = std::to_string(game);
    return dict;
}

// {"state":"ok","msg":"","data":{"list":[games],"page":1,"total":n}} of about `bytes`.
const std::string& replyBenchBody(std::size_t bytes)
{
    static std::map<std::size_t, std::string> bodies;
    auto& body = bodies[bytes];
    if (!body.empty())
        return body;
    std::size_t gameBytes = replyBenchGame(100).dump().size();
    std::size_t count = std::max<std::size_t>(1, (bytes + gameBytes / 2) / gameBytes);
    ReplyBenchJson list = ReplyBenchJson::array();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(replyBenchGame(100 + int(i)));
    ReplyBenchJson data = { { "list", std::move(list) }, { "page", 1 }, { "total", count } };
    ReplyBenchJson reply = { { "state", "ok" }, { "msg", "" }, { "data", std::move(data) } };
    body = reply.dump();
    return body;
}

Fnd::HttpResponse replyBenchResponse(std::size_t bytes)
{
    Fnd::HttpResponse response;
    response.status = 200;
    response.headers.push_back({ "Content-Type", "text/html; charset=utf-8" });
    response.body = replyBenchBody(bytes);
    return response;
}

double replyBenchCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// What the client does with a reply: the transport's parse and clean, then, when asked, the
// list screen's models.
void replyBenchClientTakes(const Fnd::HttpResponse& response, bool mapped)
{
    auto result = HTTPReplyParser::parse(response, HTTPReplyParser::Cleaning::Cleaned);
    std::vector<std::shared_ptr<GameModel>> games;
    if (mapped) {
        for (const auto& item : result.reply["data"]["list"].items())
            games.push_back(GameModel::modelWithDict(item));
    }
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(games);
}

// The client's work on a reply against a plain parse of the same bytes, both in each
// iteration (in turns, first one then the other), timed in thread CPU time so that both
// meet the same load. Reports each per reply and their ratio; the time is the client's.
void replyBenchAgainstPlainParse(benchmark::State& state, bool mapped)
{
    replyBench();
    Fnd::HttpResponse response = replyBenchResponse(std::size_t(state.range(0)));
    double plain = 0;
    double client = 0;
    bool plainFirst = true;
    for (auto _ : state) {
        double plainTime = 0;
        double clientTime = 0;
        for (int turn = 0; turn < 2; ++turn) {
            bool plainTurn = (turn == 0) == plainFirst;
            double started = replyBenchCpuSeconds();
            if (plainTurn) {
                auto document = nlohmann::json::parse(response.body);
                benchmark::DoNotOptimize(document);
            } else {
                replyBenchClientTakes(response, mapped);
            }
            (plainTurn ? plainTime : clientTime) = replyBenchCpuSeconds() - started;
        }
        plainFirst = !plainFirst;
        plain += plainTime;
        client += clientTime;
        state.SetIterationTime(clientTime);
    }
    double iterations = double(state.iterations());
    if (mapped) {
        // The heap the reply's tree and its models hold, outside the timing.
        std::size_t before = ::mallinfo2().uordblks;
        auto result = HTTPReplyParser::parse(response, HTTPReplyParser::Cleaning::Cleaned);
        std::size_t parsed = ::mallinfo2().uordblks;
        std::vector<std::shared_ptr<GameModel>> games;
        for (const auto& item : result.reply["data"]["list"].items())
            games.push_back(GameModel::modelWithDict(item));
        std::size_t withModels = ::mallinfo2().uordblks;
        state.counters["tree_MB"] = double(parsed - before) / 1e6;
        state.counters["models_MB"] = double(withModels - parsed) / 1e6;
    }
    state.counters["plain_ms"] = plain * 1e3 / iterations;
    state.counters["client_ms"] = client * 1e3 / iterations;
    state.counters["ratio"] = client / plain;
    state.SetLabel(std::to_string(response.body.size()) + " bytes");
}

// Parse, clean and map to models: the figure the aim is about.
void BM_ReplyParseCleanMap(benchmark::State& state) { replyBenchAgainstPlainParse(state, true); }
// Parse and clean alone, to tell the two parts apart.
void BM_ReplyParseClean(benchmark::State& state) { replyBenchAgainstPlainParse(state, false); }

void replyBenchSizes(benchmark::internal::Benchmark* bench)
{
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20);
}

}

BENCHMARK(BM_ReplyParseCleanMap)->Apply(replyBenchSizes);
BENCHMARK(BM_ReplyParseClean)->Apply(replyBenchSizes);
