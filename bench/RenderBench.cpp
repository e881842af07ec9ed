/*
 * Times text work on its own: measuring many labels, and painting a screen of rows into a fresh
 * painter. The strings and the row layouts are made before the loops, so their construction isn't
 * timed. The row layouts are reused from frame to frame, while the labels go through the static
 * measure call anew in each iteration.
 */
#include "platform/render/Painter.h"
#include "platform/render/TextLayout.h"
#include <benchmark/benchmark.h>
#include <string>

// Measuring 1000 short labels, as a table of cells does.
static void measureShortLabels(benchmark::State& state)
{
    std::vector<std::string> labels;
    for (int i = 0; i < 1000; ++i)
        labels.push_back("礼包 " + std::to_string(i) + " 领取");
    for (auto _ : state) {
        double total = 0;
        for (auto& label : labels)
            total += Gfx::TextLayout::measure(label, Gfx::Font::system(13), { 200, 0 }).height;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(measureShortLabels)->Unit(benchmark::kMillisecond);

// One 375 × 812 frame with 50 rows of text at 2x.
static void paintTextFrame(benchmark::State& state)
{
    std::vector<Gfx::TextLayout> rows(50);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].setText("第 " + std::to_string(i) + " 行 Game title 游戏名称");
        rows[i].setFont(Gfx::Font::system(14));
        rows[i].setNumberOfLines(1);
        rows[i].setLineBreakMode(Gfx::LineBreakMode::TruncateTail);
    }
    for (auto _ : state) {
        Gfx::Painter painter({ 375, 812 }, 2);
        painter.fillRect({ 0, 0, 375, 812 }, Gfx::Color::whiteColor());
        // Rows are 16 points apart and 16 high, so the last, row 49, spans 784 to 800 and stays
        // inside the 812 point frame.
        for (size_t i = 0; i < rows.size(); ++i)
            painter.drawText(rows[i], { 15, 16.0 * i, 345, 16 }, true);
        benchmark::DoNotOptimize(painter.nativeContext());
    }
}
BENCHMARK(paintTextFrame)->Unit(benchmark::kMillisecond);
