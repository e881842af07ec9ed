// The largest paste the bound lets in (64 Ki UTF-16 units from the clipboard) through the
// keys' path (`Desk::InputRouter::paste`) into a focused text view or text field, then a layout
// pass and one frame rendered at 2x, as the window shows it next. Each iteration empties the
// input first. Texts: one unbroken line (arg 0), prose of Latin and Chinese words (arg 1),
// short lines (arg 2). CPU time is the main thread's.
#include "bench/BenchDataDir.h"
#include "platform/desktop/InputRouter.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextLayout.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextPaste.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The clipboard's text: `maximumLength` units of the kind the argument names.
std::string pastedText(int kind)
{
    const std::string piece = kind == 0 ? "x" : kind == 1 ? "Lorem ipsum 礼包领取 dolor sit amet, " : "line of text\n";
    std::string text;
    while (Fnd::Text16::length(text) < UI::TextPaste::maximumLength)
        text += piece;
    return Fnd::Text16::substringTo(text, UI::TextPaste::maximumLength);
}

// A key window holding a focused text view (the feedback box's size) or text field.
struct PasteScreen {
    explicit PasteScreen(bool intoTextView)
        : dataDir("paste")
        , environment(Fnd::Environment::Options {
              .dataDir = dataDir.path,
              .resourceDir = std::filesystem::path(ZENTHO_SOURCE_DIR) / "resources",
              .clock = Fnd::Environment::ClockKind::Virtual,
          })
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        auto root = UI::ViewController::make();
        UI::setRootViewController(*window, root);
        if (intoTextView) {
            textView = UI::TextView::make({ 15, 100, 345, 150 });
            root->view()->addSubview(textView);
            textView->becomeFirstResponder();
        } else {
            field = UI::TextField::make({ 15, 100, 345, 40 });
            root->view()->addSubview(field);
            field->becomeFirstResponder();
        }
        router = std::make_unique<Desk::InputRouter>(window);
        window->layoutPass();
    }
    ~PasteScreen()
    {
        router.reset();
        window.reset();
    }

    void empty()
    {
        if (textView)
            textView->setText(Fnd::Str(""));
        else
            field->setText(Fnd::Str(""));
        // The emptied input laid out, as the window shows it, so that no layout of the pasted
        // text is left over from the iteration before.
        window->layoutPass();
    }
    size_t held() const { return (textView ? textView->text() : field->text()).utf8().size(); }

    BenchDataDir dataDir;
    Fnd::Environment environment;
    std::shared_ptr<UI::Window> window;
    std::shared_ptr<UI::TextView> textView;
    std::shared_ptr<UI::TextField> field;
    std::unique_ptr<Desk::InputRouter> router;
};

void paste(benchmark::State& state, bool intoTextView)
{
    PasteScreen screen(intoTextView);
    Svc::Pasteboard::general().setString(Fnd::Str(pastedText(static_cast<int>(state.range(0)))));
    const std::size_t laidOutBefore = Gfx::TextLayout::laidOutBytes();
    for (auto _ : state) {
        screen.empty();
        if (!screen.router->paste()) {
            state.SkipWithError("nothing pasted");
            break;
        }
        screen.window->layoutPass();
        auto frame = UI::ScreenRenderer::render(*screen.window, 2);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["held_bytes"] = static_cast<double>(screen.held());
    // The bytes of text laid out a paste (measuring and drawing), of the 64 Ki units held.
    state.counters["laid_out_bytes"] = benchmark::Counter(static_cast<double>(Gfx::TextLayout::laidOutBytes() - laidOutBefore), benchmark::Counter::kAvgIterations);
}

// A key typed at the end of a text view holding the largest paste, and taken back: each change
// lays out again only the lines about it, and the frame what it shows.
void typeIntoFullTextView(benchmark::State& state)
{
    PasteScreen screen(true);
    Svc::Pasteboard::general().setString(Fnd::Str(pastedText(static_cast<int>(state.range(0)))));
    screen.router->paste();
    screen.window->layoutPass();
    const std::size_t laidOutBefore = Gfx::TextLayout::laidOutBytes();
    for (auto _ : state) {
        screen.router->insertText("a");
        screen.router->deleteBackward();
        screen.window->layoutPass();
        auto frame = UI::ScreenRenderer::render(*screen.window, 2);
        benchmark::DoNotOptimize(frame);
    }
    state.counters["laid_out_bytes"] = benchmark::Counter(static_cast<double>(Gfx::TextLayout::laidOutBytes() - laidOutBefore), benchmark::Counter::kAvgIterations);
}

void pasteIntoTextView(benchmark::State& state) { paste(state, true); }
void pasteIntoTextField(benchmark::State& state) { paste(state, false); }

}

BENCHMARK(pasteIntoTextView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(pasteIntoTextField)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(typeIntoFullTextView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
