#include "app/FirstFrame.h"

#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"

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
        std::fprintf(stderr, "zentho: the client made no window\n");
        return 1;
    }
    Gfx::Bitmap frame = UI::ScreenRenderer::render(*window, 2);
    if (frame.isEmpty()) {
        std::fprintf(stderr, "zentho: the first frame is empty\n");
        return 1;
    }
    std::printf(
        "zentho: first frame %dx%d, %d shared libraries loaded\n", frame.width(), frame.height(), sharedLibraryCount());
    std::fflush(stdout);
    // What the launch left for after the first frame.
    Fnd::RunLoop::main().runOnce();
    return 0;
}

}
