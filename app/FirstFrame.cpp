#include "app/FirstFrame.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/FontConfig.h"
#include "platform/render/Painter.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <link.h>

namespace ZenthoApp {

int sharedLibraryCount()
{
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // The program itself has no name, the kernel's virtual library no path.
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                ++*static_cast<int*>(data);
            return 0;
        },
        &count);
    return count;
}

int renderFirstFrame(const std::shared_ptr<UI::Window>& window)
{
    if (!window) {
        std::fprintf(Fnd::Log::terminal(), "zentho: the client made no window\n");
        return 1;
    }
    Gfx::Bitmap frame = UI::ScreenRenderer::render(*window, 2);
    window->clearNeedsRedraw();
    if (frame.isEmpty()) {
        std::fprintf(Fnd::Log::terminal(), "zentho: the first frame is empty\n");
        return 1;
    }
    std::printf(
        "zentho: first frame %dx%d, %d shared libraries loaded\n", frame.width(), frame.height(), sharedLibraryCount());
    std::fflush(stdout);
    // Presented: the next frame draws over it, as the desktop window's frames draw over its pixels.
    auto longest = runUntilFirstIdle(*window, &frame);
    std::printf("zentho: idle after the first frame, longest turn %.1f ms\n", longest * 1000);
    std::fflush(stdout);
    return 0;
}

double runUntilFirstIdle(UI::Window& window, Gfx::Bitmap* frame)
{
    auto& loop = Fnd::RunLoop::main();
    double longest = 0;
    // A bound for a loop that never rests (each turn queueing the next).
    for (int turn = 0; turn < 100000; ++turn) {
        auto start = std::chrono::steady_clock::now();
        bool ran = loop.runOnce();
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // With nothing left to run now the desktop window presents the frame the turns asked
        // for, then waits (the loop is idle) or runs a turn of idle work: a turn of its own.
        if (window.needsRedraw() && (!ran || (!loop.hasWorkNow() && loop.hasIdleWork()))) {
            auto presented = std::chrono::steady_clock::now();
            if (!frame || !UI::ScreenRenderer::render(window, 2, { frame->data(), frame->width(), frame->height(), frame->stride() }))
                UI::ScreenRenderer::render(window, 2);
            window.clearNeedsRedraw();
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - presented).count());
        }
        // Blocks waiting for the fonts made ahead keep the loop from idle; the wait is no turn.
        // A handback that ended since the turn has queued its blocks: they run first.
        if (!ran && !Gfx::FontConfig::waitForHandback() && !loop.hasWorkNow())
            break;
    }
    return longest;
}

}
