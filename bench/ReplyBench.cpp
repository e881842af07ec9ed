// A game-list reply taken as the transport and a list screen take it (parsed and cleaned by
// the transport, each game mapped to a GameModel) against a plain nlohmann::json::parse of the
// same bytes, at 10 KB, 100 KB, 1 MB and 10 MB, both in one loop. Two kinds of games: one
// with every list empty, and a realistic one whose lists hold texts and lists of their own
// (coupons, gifts, servers, comments with their replies).
#include "api/transport/HTTPReplyParser.h"
#include "bench/BenchDataDir.h"
#include "kernel/models/GameModel.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpResponse.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iterator>
#include <malloc.h>
#include <map>
#include <string>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct ReplyBenchEnvironment {
    ReplyBenchEnvironment()
        : dataDir("reply")
        , environment(Fnd::Environment::Options {
              .dataDir = dataDir.path,
              .resourceDir = std::filesystem::path(ZENTHO_SOURCE_DIR) / "resources",
              .clock = Fnd::Environment::ClockKind::Virtual,
          })
    {
    }

    BenchDataDir dataDir;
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

// Sentences of the lengths a game's texts have, picked by a number.
std::string replyBenchSentence(int pick)
{
    static const char* const sentences[] = {
        "开服送VIP12，每日登录领取648元宝。",
        "限时活动：累计充值满100元送专属坐骑，满500元再送橙色伙伴，活动期间每日重置。",
        "《星河战纪》是一款太空题材的角色扮演游戏。玩家组建自己的星际舰队，在浩瀚银河中探索未知星系、结交盟友、争夺资源，体验史诗般的星际征程。",
        "好玩！画面很精致，就是前期有点肝。",
        "Daily check-in rewards reset at 05:00; rebates are mailed within 24 hours of the request.",
        "新服福利：创角即送十连抽，七日登录送SSR角色，首充双倍返利，月卡每日领取钻石。",
    };
    constexpr int count = int(std::size(sentences));
    return sentences[((pick % count) + count) % count];
}

std::string replyBenchTitle(int pick)
{
    static const char* const titles[] = { "双十二狂欢", "新服冲榜赢大奖", "周末限时返利", "Boss速通技巧", "连续签到七天" };
    constexpr int count = int(std::size(titles));
    return titles[((pick % count) + count) % count];
}

// One game of a realistic list reply: every key the game model reads, texts of many lengths,
// and the lists filled as the detail and list replies fill them.
ReplyBenchJson replyBenchRichGame(int game)
{
    ReplyBenchJson dict = replyBenchGame(game);
    std::string id = std::to_string(game);
    std::string image = "https://web.sandbox.test:4443/img/";
    dict["game_summary"] = replyBenchSentence(game);
    dict["game_description"] = replyBenchSentence(game + 2) + replyBenchSentence(game + 5);
    dict["game_labels"] = { replyBenchLabel("满V", "#FF5543"), replyBenchLabel("科幻", "#288DFF"), replyBenchLabel("回合", "#FFA200") };
    dict["top_labels"] = { "上线送VIP12", "每日648充值卡", "无限抽卡" };
    ReplyBenchJson coupons = ReplyBenchJson::array();
    for (int k = 0; k < 3; ++k)
        coupons.push_back({ { "coupon_id", std::to_string(game * 10 + k) }, { "coupon_name", "满" + std::to_string(100 * (k + 1)) + "减" + std::to_string(10 * (k + 1)) },
            { "amount", std::to_string(10 * (k + 1)) }, { "condition", replyBenchSentence(game + k) }, { "expire_time", "2027-01-31 23:59:59" },
            { "is_receive", k % 2 } });
    dict["coupon_list"] = std::move(coupons);
    ReplyBenchJson activities = ReplyBenchJson::array();
    for (int k = 0; k < 2; ++k)
        activities.push_back({ { "title", "【活动】" + replyBenchTitle(game + k) }, { "content", replyBenchSentence(game + k + 2) },
            { "begintime", "2026-12-01 00:00:00" }, { "endtime", "2026-12-31 23:59:59" }, { "url", image + "act/" + id + ".html" } });
    dict["activity"] = std::move(activities);
    dict["strategy"] = { { { "title", "新手攻略：" + replyBenchTitle(game + 1) }, { "url", image + "guide/" + id + ".html" }, { "pic", image + "guide/" + id + ".png" } } };
    ReplyBenchJson cards = ReplyBenchJson::array();
    for (int k = 0; k < 3; ++k)
        cards.push_back({ { "cardid", std::to_string(game * 100 + k) }, { "cardname", k == 0 ? "新手礼包" : k == 1 ? "VIP礼包" : "节日礼包" },
            { "card_content", replyBenchSentence(game + 3 * k) }, { "remain", 100 - k }, { "total", 500 }, { "card_num", "" } });
    dict["cardlist"] = std::move(cards);
    ReplyBenchJson servers = ReplyBenchJson::array();
    for (int k = 0; k < 4; ++k)
        servers.push_back({ { "servername", "双线" + std::to_string(k + 1) + "服" }, { "begintime", std::to_string(1734150000 + k * 86400) }, { "status", k % 3 } });
    dict["serverlist"] = std::move(servers);
    ReplyBenchJson alike = ReplyBenchJson::array();
    for (int k = 0; k < 3; ++k)
        alike.push_back({ { "gameid", std::to_string(game + k + 1) }, { "gamename", "驾驶星舰 " + std::to_string(game + k + 1) },
            { "gameicon", image + "game/" + std::to_string(game + k + 1) + ".png" }, { "genre_str", "角色扮演 科幻" } });
    dict["like_game_list"] = std::move(alike);
    ReplyBenchJson comments = ReplyBenchJson::array();
    for (int k = 0; k < 2; ++k) {
        ReplyBenchJson replies = ReplyBenchJson::array();
        for (int r = 0; r < 2; ++r)
            replies.push_back({ { "nickname", "玩家" + std::to_string(game * 7 + r) }, { "content", replyBenchSentence(game + r + 3) }, { "to_nickname", nullptr } });
        comments.push_back({ { "uid", std::to_string(10000 + game + k) }, { "nickname", "星际旅人" + std::to_string(k) }, { "avatar", image + "avatar/" + id + ".png" },
            { "content", replyBenchSentence(game * 3 + k) }, { "addtime", "2026-12-0" + std::to_string(k + 1) + " 12:30:00" },
            { "pics", { image + "c/" + id + "-1.jpg", image + "c/" + id + "-2.jpg" } }, { "reply_list", std::move(replies) }, { "like_count", game % 50 } });
    }
    dict["comment_list"] = std::move(comments);
    dict["screenshot"] = ReplyBenchJson::array();
    for (int k = 0; k < 5; ++k)
        dict["screenshot"].push_back(image + "shot/" + id + "-" + std::to_string(k) + ".png");
    dict["game_items"] = { { { "title", "充值返利" }, { "content", replyBenchSentence(game + 4) } }, { { "title", "开服时间" }, { "content", "每日10:00、18:00" } } };
    dict["trial_info"] = { { "trial_id", id }, { "task", replyBenchSentence(game + 1) }, { "reward", "10元代金券" } };
    dict["cardinfo"] = { { "cardid", id }, { "cardname", "独家礼包" }, { "card_content", replyBenchSentence(game + 5) } };
    return dict;
}

enum class ReplyBenchKind { EmptyLists, Realistic };

// {"state":"ok","msg":"","data":{"list":[games],"page":1,"total":n}} of about `bytes`.
const std::string& replyBenchBody(std::size_t bytes, ReplyBenchKind kind)
{
    static std::map<std::pair<std::size_t, ReplyBenchKind>, std::string> bodies;
    auto& body = bodies[{ bytes, kind }];
    if (!body.empty())
        return body;
    auto gameOf = [kind](int game) { return kind == ReplyBenchKind::Realistic ? replyBenchRichGame(game) : replyBenchGame(game); };
    std::size_t gameBytes = gameOf(100).dump().size();
    std::size_t count = std::max<std::size_t>(1, (bytes + gameBytes / 2) / gameBytes);
    ReplyBenchJson list = ReplyBenchJson::array();
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(gameOf(100 + int(i)));
    ReplyBenchJson data = { { "list", std::move(list) }, { "page", 1 }, { "total", count } };
    ReplyBenchJson reply = { { "state", "ok" }, { "msg", "" }, { "data", std::move(data) } };
    body = reply.dump();
    return body;
}

Fnd::HttpResponse replyBenchResponse(std::size_t bytes, ReplyBenchKind kind)
{
    Fnd::HttpResponse response;
    response.status = 200;
    response.headers.push_back({ "Content-Type", "text/html; charset=utf-8" });
    response.body = replyBenchBody(bytes, kind);
    return response;
}

double replyBenchCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

enum class ReplyBenchMapping { None, Copying, Taking };

// The list screen's models, taken from the reply it was handed (or copied out of it, as a
// screen that only reads the reply does).
std::vector<std::shared_ptr<GameModel>> replyBenchModels(Fnd::Json& reply, ReplyBenchMapping mapping)
{
    std::vector<std::shared_ptr<GameModel>> games;
    Fnd::Json* data = reply.find("data");
    Fnd::Json* list = data ? data->find("list") : nullptr;
    if (auto* items = list ? list->mutableItems() : nullptr) {
        for (auto& item : *items) {
            if (mapping == ReplyBenchMapping::Taking)
                games.push_back(GameModel::modelWithDict(std::move(item)));
            else
                games.push_back(GameModel::modelWithDict(std::as_const(item)));
        }
    }
    return games;
}

// What the client does with a reply: the transport's parse and clean, then, when asked, the
// list screen's models, and the tree let go.
void replyBenchClientTakes(const Fnd::HttpResponse& response, ReplyBenchMapping mapping)
{
    auto result = HTTPReplyParser::parse(response, HTTPReplyParser::Cleaning::Cleaned);
    std::vector<std::shared_ptr<GameModel>> games;
    if (mapping != ReplyBenchMapping::None)
        games = replyBenchModels(result.reply, mapping);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(games);
}

// The client's work on a reply against a plain parse of the same bytes, both in each
// iteration (in turns, first one then the other), timed in thread CPU time so that both
// meet the same load. Reports each per reply and their ratio; the time is the client's.
void replyBenchAgainstPlainParse(benchmark::State& state, ReplyBenchMapping mapping, ReplyBenchKind kind)
{
    replyBench();
    Fnd::HttpResponse response = replyBenchResponse(std::size_t(state.range(0)), kind);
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
                replyBenchClientTakes(response, mapping);
            }
            (plainTurn ? plainTime : clientTime) = replyBenchCpuSeconds() - started;
        }
        plainFirst = !plainFirst;
        plain += plainTime;
        client += clientTime;
        state.SetIterationTime(clientTime);
    }
    double iterations = double(state.iterations());
    if (mapping != ReplyBenchMapping::None) {
        // The heap the reply's tree and its models hold, outside the timing.
        std::size_t before = ::mallinfo2().uordblks;
        auto result = HTTPReplyParser::parse(response, HTTPReplyParser::Cleaning::Cleaned);
        std::size_t parsed = ::mallinfo2().uordblks;
        auto games = replyBenchModels(result.reply, mapping);
        std::size_t withModels = ::mallinfo2().uordblks;
        state.counters["tree_MB"] = double(parsed - before) / 1e6;
        // The models keep the texts and lists they took; the rest of the tree goes as they are made.
        state.counters["models_MB"] = (double(withModels) - double(before)) / 1e6;
    }
    state.counters["plain_ms"] = plain * 1e3 / iterations;
    state.counters["client_ms"] = client * 1e3 / iterations;
    state.counters["ratio"] = client / plain;
    state.SetLabel(std::to_string(response.body.size()) + " bytes");
}

// Parse, clean and map to models: the figure the aim is about.
void BM_ReplyParseCleanMap(benchmark::State& state) { replyBenchAgainstPlainParse(state, ReplyBenchMapping::Taking, ReplyBenchKind::EmptyLists); }
// Parse and clean alone, to tell the two parts apart.
void BM_ReplyParseClean(benchmark::State& state) { replyBenchAgainstPlainParse(state, ReplyBenchMapping::None, ReplyBenchKind::EmptyLists); }
// The same with the realistic games, and the models copied out of the tree for comparison.
void BM_RealisticReplyParseCleanMap(benchmark::State& state) { replyBenchAgainstPlainParse(state, ReplyBenchMapping::Taking, ReplyBenchKind::Realistic); }
void BM_RealisticReplyParseCleanCopyMap(benchmark::State& state) { replyBenchAgainstPlainParse(state, ReplyBenchMapping::Copying, ReplyBenchKind::Realistic); }
void BM_RealisticReplyParseClean(benchmark::State& state) { replyBenchAgainstPlainParse(state, ReplyBenchMapping::None, ReplyBenchKind::Realistic); }

void replyBenchSizes(benchmark::internal::Benchmark* bench)
{
    bench->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20);
}

}

BENCHMARK(BM_ReplyParseCleanMap)->Apply(replyBenchSizes);
BENCHMARK(BM_ReplyParseClean)->Apply(replyBenchSizes);
BENCHMARK(BM_RealisticReplyParseCleanMap)->Apply(replyBenchSizes);
BENCHMARK(BM_RealisticReplyParseCleanCopyMap)->Apply(replyBenchSizes);
BENCHMARK(BM_RealisticReplyParseClean)->Apply(replyBenchSizes);
