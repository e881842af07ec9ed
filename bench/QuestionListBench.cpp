// A game's Q&A list of 1,000 questions: the line counts and row heights of 1,000 records (what
// each page's arrival costs per record), and the first frame of the list (page 1 asked for from
// the sandbox holding the 1,000 questions, mapped, laid out and rendered at 2x).
#include "bench/BenchSandbox.h"
#include "community/AskQuestionCell.h"
#include "community/AskQuestionVC.h"
#include "community/QuestionModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Record i takes text i % 5 with i appended, so no two contents are alike: record 7 is the third
// text followed by "7".
const char* const questionTexts[] = {
    "公会战每周几开启？",
    "How do I beat the chapter 3 boss?",
    "副本卡在第十关怎么办？试了好几次都打不过最后那个护盾怪，有没有大神可以给点建议",
    "新手前期应该优先培养哪个角色？资源不太够用。",
    "Which class is best for a new player who plays an hour a day?",
};

void lineCountsAndRowHeights(benchmark::State& state)
{
    BenchSandbox sandbox("question-lines");
    std::vector<std::shared_ptr<QuestionModel>> models;
    for (int i = 0; i < 1000; ++i) {
        // Two records in three carry one answer and the rest an empty list, so heights are asked
        // for both cases: record 3 has none, record 4 has one.
        auto model = QuestionModel::modelWithDict(Fnd::Json::object({ { "qid", Fnd::Json(i) },
            { "content", Fnd::Json(std::string(questionTexts[i % 5]) + std::to_string(i)) },
            { "answerlist", i % 3 ? Fnd::Json::array({ Fnd::Json::object({ { "content", Fnd::Json("a") } }) }) : Fnd::Json::array() } }));
        models.push_back(model);
    }
    const double width = UI::Screen::main().width() - 71;
    for (auto _ : state) {
        double total = 0;
        for (const auto& model : models) {
            // The count goes into the model first, since `heightFor` is handed nothing but the
            // model.
            model->question_line = QuestionModel::lineCount(model->content, width);
            total += AskQuestionCell::heightFor(*model);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(lineCountsAndRowHeights)->Unit(benchmark::kMillisecond);

struct QuestionList {
    QuestionList()
        : sandbox("question-list")
    {
        // The server reads its time from the client's main clock, so both sides agree on what
        // "now" is.
        sandbox.server.clock().follow([] { return Fnd::Clock::main().wallSeconds(); });
        sandbox.server.withDatabase([](Sandbox::Database& database) {
            // The recursive query counts i from 1 to 1000; question 1000 gets uid 10004 (1000 % 3
            // is 1) and time 1700001000. The answers are selected from the questions, so they must
            // be inserted second: one for each even qid, 60 seconds after its question.
            database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                             "INSERT INTO questions (gameid, uid, content, add_time) SELECT 104, 10003 + i % 3, "
                             "'第' || i || '个问题：开荒阶段金币应该优先用在哪里？', 1700000000 + i FROM n;"
                             "INSERT INTO answers (qid, uid, content, add_time) SELECT qid, 10004, '先升级主角的武器。', add_time + 60 "
                             "FROM questions WHERE gameid = 104 AND qid % 2 = 0;");
        });
        window = UI::Window::make();
        window->makeKeyAndVisible();
        page = AskQuestionVC::make();
        // The game the questions were inserted under, set before the page goes into the window.
        page->setGameid("104");
        UI::setRootViewController(*window, UI::NavigationController::make(page));
        waitForRows();
        window->layoutPass();
    }
    ~QuestionList()
    {
        page.reset();
        window.reset();
    }

    // Runs the main loop until a full page of rows is held, or gives up after 10 s of real time
    // and returns false. When the loop had nothing to run, a 50 microsecond sleep keeps the wait
    // from spinning.
    bool waitForRows()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (page->dataAry().size() < AskQuestionVC::pageSize && std::chrono::steady_clock::now() < limit) {
            if (!Fnd::RunLoop::main().runOnce())
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return page->dataAry().size() >= AskQuestionVC::pageSize;
    }

    // Declared first, so it is built before the window and page and destroyed after them.
    BenchSandbox sandbox;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<AskQuestionVC> page;
};

void firstFrame(benchmark::State& state)
{
    QuestionList list;
    for (auto _ : state) {
        // Rows left from the previous pass would satisfy `waitForRows` at once, and the frame
        // would be drawn without waiting for the reply.
        list.page->dataAry().clear();
        list.page->refreshList();
        if (!list.waitForRows()) {
            state.SkipWithError("no first page");
            return;
        }
        list.window->layoutPass();
        auto bitmap = UI::ScreenRenderer::render(*list.window, 2);
        benchmark::DoNotOptimize(bitmap);
    }
}
BENCHMARK(firstFrame)->Unit(benchmark::kMillisecond);

}
